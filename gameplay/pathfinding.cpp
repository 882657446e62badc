/*
 * Finds the agent once at start and forwards destinations to it; earlier requests are dropped.
 */
#include "gameplay/pathfinding.h"

#include "engine/core/game_object.h"

void Pathfinding::Start() { agent = GetGameObject().GetComponent<Engine::NavMeshAgent>(); }

void Pathfinding::SetDestination(Engine::Vector3 destination) {
    if (agent) agent->SetDestination(destination);
}
