#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class TeamManager;

namespace Arena {

// Joins its object to a team on its first frame (copies made from a
// template join as they appear), then removes itself: joining is the log
// line and the team's colour, and a crowd of members should not carry a
// component that has nothing more to do.
class TeamMember : public Engine::Component {
public:
    Engine::Handle<TeamManager> team;

    std::string TypeName() const override { return "TeamMember"; }

protected:
    void Start() override;
};

}  // namespace Arena
