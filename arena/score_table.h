#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class Leaderboard;

namespace Arena {

// Writes the leaderboard into a label, one "name  points" line per entry,
// the highest score first (the leaderboard itself is never sorted).
class ScoreTable : public Engine::Component {
public:
    Engine::Handle<Leaderboard> leaderboard;
    Engine::Handle<Engine::Text> label;

    void Refresh();
    // The table's text for parallel name and score lists.
    static std::string Format(const std::vector<std::string>& players, const std::vector<int>& scores);

    std::string TypeName() const override { return "ScoreTable"; }
};

}  // namespace Arena
