#include "app/arena_team_member.h"

#include "engine/core/world.h"
#include "gameplay/team_manager.h"

namespace App {

void TeamMember::Start() {
    if (team) team->AssignTeam(GetGameObject());
    GetWorld().Destroy(*this);
}

}  // namespace App
