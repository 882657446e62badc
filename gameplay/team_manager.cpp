/*
 * Logs a player's joining and tints its mesh renderer.
 */
#include "gameplay/team_manager.h"

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/world_render/mesh_renderer.h"

void TeamManager::AssignTeam(Engine::GameObject& player) {
    Engine::Log::Info(player.Name() + " joined team " + teamName);
    // A player without a MeshRenderer is still logged as joined; only the colour is left out.
    if (auto* renderer = player.GetComponent<Engine::MeshRenderer>()) renderer->GetMaterial().color = teamColor;
}
