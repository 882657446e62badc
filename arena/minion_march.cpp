#include "arena/minion_march.h"

#include "gameplay/pathfinding.h"

namespace Arena {

// In Update rather than Start: Pathfinding finds its agent in its own Start.
void MinionMarch::Update() {
    if (goal)
        if (auto* pathfinding = GetGameObject().GetComponent<Pathfinding>())
            pathfinding->SetDestination(goal->GetTransform().Position());
    SetEnabled(false);
}

}  // namespace Arena
