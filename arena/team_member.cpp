/*
 * Runs once: assigns the object if a team is set, then destroys itself.
 */
#include "arena/team_member.h"

#include "engine/core/world.h"
#include "gameplay/team_manager.h"

namespace Arena {

void TeamMember::Start() {
    if (team) team->AssignTeam(GetGameObject());
    GetWorld().Destroy(*this);
}

}  // namespace Arena
