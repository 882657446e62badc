#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

// Copies the minion template at the spawn point on its first frame and then
// every spawnInterval seconds of scaled time (read once, on the first frame),
// without limit.
class MinionSpawner : public Engine::Component {
public:
    Engine::Prefab minionPrefab;
    Engine::Handle<Engine::GameObject> spawnPoint;
    float spawnInterval = 5;

    std::string TypeName() const override { return "MinionSpawner"; }

protected:
    void Start() override;

private:
    void SpawnMinion();
};
