/*
 * Copies a template again and again, placing each copy at the spawn point.
 */
#include "gameplay/minion_spawner.h"

#include "engine/io/exceptions.h"
#include "engine/schedule/scheduler.h"

void MinionSpawner::Start() {
    Engine::InvokeRepeating(*this, [this] { SpawnMinion(); }, 0, spawnInterval);
}

void MinionSpawner::SpawnMinion() {
    if (!minionPrefab) throw Engine::ArgumentException("The template to copy (minionPrefab) is not set");
    if (!spawnPoint) throw Engine::NullReferenceException("spawnPoint");
    // Read at every spawn, so moving or turning the spawn point affects later minions.
    Engine::Vector3 position = spawnPoint->GetTransform().Position();
    Engine::Quaternion rotation = spawnPoint->GetTransform().Rotation();
    // The callback captures this call's locals by reference, so it must not be run after
    // SpawnMinion returns.
    GetWorld().Instantiate(minionPrefab, nullptr, [&](Engine::GameObject& root) {
        root.GetTransform().SetPosition(position);
        root.GetTransform().SetRotation(rotation);
    });
}
