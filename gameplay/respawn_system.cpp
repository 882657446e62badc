/*
 * Hides a player, waits, then shows it again at the respawn point, as a routine started on this
 * component.
 */
#include "gameplay/respawn_system.h"

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void RespawnSystem::Respawn(Engine::GameObject& player) { Engine::StartRoutine(*this, RespawnCoroutine(&player)); }

// Taking the handle by value keeps it in the coroutine's own frame across the wait, where a plain
// pointer could dangle.
Engine::Routine RespawnSystem::RespawnCoroutine(Engine::Handle<Engine::GameObject> player) {
    Engine::Log::Info(player->Name() + " will respawn in " + KitMath::FormatFloat(respawnDelay) + " seconds.");
    player->SetActive(false);
    co_await Engine::Routine::WaitForSeconds{respawnDelay};
    // A player destroyed meanwhile has nothing to come back to.
    if (!player) co_return;
    // Read after the wait, so a point set or moved during the delay counts.
    if (!respawnPoint) throw Engine::NullReferenceException("respawnPoint");
    player->GetTransform().SetPosition(respawnPoint->GetTransform().Position());
    // Activated only after the move, so the player does not reappear at its old place.
    player->SetActive(true);
    Engine::Log::Info(player->Name() + " has respawned.");
}
