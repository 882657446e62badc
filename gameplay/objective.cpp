/*
 * Marks an objective done once and passes its points to the single game controller.
 */
#include "gameplay/objective.h"

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "gameplay/game_controller.h"

void Objective::CompleteObjective() {
    if (isCompleted) return;
    // Set before the controller check, so a call that throws still leaves the objective completed.
    isCompleted = true;
    Engine::Log::Info(objectiveName + " is completed!");
    if (!GameController::instance) throw Engine::NullReferenceException("GameController.instance");
    GameController::instance->AddScore(100);
}
