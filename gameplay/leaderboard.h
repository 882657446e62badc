#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

// Scores by player name; scores[i] belongs to players[i]. Never sorted or resized.
class Leaderboard : public Engine::Component {
public:
    std::vector<std::string> players;
    std::vector<int> scores;

    // Adds to the first entry whose name matches exactly (case-sensitive).
    void UpdateLeaderboard(const std::string& playerName, int score);

    std::string TypeName() const override { return "Leaderboard"; }
};
