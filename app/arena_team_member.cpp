/*
 * On start, hands its own game object to its team, if one is set.
 */
#include "app/arena_team_member.h"

#include "gameplay/team_manager.h"

namespace App {

void TeamMember::Start() {
    if (team) team->AssignTeam(GetGameObject());
}

}  // namespace App
