/*
 * Shows the victory panel with game time stopped, and undoes both before loading scene 0.
 */
#include "gameplay/victory_screen.h"

#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"

void VictoryScreen::ShowVictoryScreen() {
    // Checked before the clock is touched, so a missing panel does not leave the game frozen.
    if (!victoryScreen) throw Engine::NullReferenceException("victoryScreen");
    victoryScreen->SetActive(true);
    GetWorld().GetClock().SetTimeScale(0);
    Engine::Log::Info("Victory!");
}

void VictoryScreen::RestartGame() {
    // Time runs again even when the missing panel raises an error below.
    GetWorld().GetClock().SetTimeScale(1);
    if (!victoryScreen) throw Engine::NullReferenceException("victoryScreen");
    victoryScreen->SetActive(false);
    GetWorld().LoadScene(0);
}
