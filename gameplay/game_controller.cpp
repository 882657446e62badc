/*
 * Keeps one score holder across scene loads and adds points to it.
 */
#include "gameplay/game_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void GameController::Awake() {
    if (instance) {
        GetWorld().Destroy(GetGameObject());
        // Leaves before the lines below, so a duplicate neither replaces the instance nor is kept
        // across loads.
        return;
    }
    instance = this;
    GetWorld().KeepOnSceneLoad(GetGameObject());
}

void GameController::AddScore(int amount) {
    score = KitMath::WrapAdd(score, amount);
    Engine::Log::Info("Score: " + std::to_string(score));
}
