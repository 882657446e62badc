/*
 * Switches a panel, the time scale and a flag together, from the Escape key or by direct calls.
 */
#include "gameplay/pause_menu.h"

#include "engine/core/world.h"
#include "engine/io/exceptions.h"

void PauseMenu::Update() {
    if (!GetWorld().GetInput().GetKeyDown(Engine::KeyCode::Escape)) return;
    if (isPaused)
        Resume();
    else
        Pause();
}

void PauseMenu::Pause() {
    // Checked first, so a missing panel throws before time stops or the flag changes.
    if (!pauseMenuUI) throw Engine::NullReferenceException("pauseMenuUI");
    pauseMenuUI->SetActive(true);
    GetWorld().GetClock().SetTimeScale(0);
    isPaused = true;
}

void PauseMenu::Resume() {
    if (!pauseMenuUI) throw Engine::NullReferenceException("pauseMenuUI");
    pauseMenuUI->SetActive(false);
    // Sets the scale to 1, whatever it was before the pause.
    GetWorld().GetClock().SetTimeScale(1);
    isPaused = false;
}
