#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

// Escape toggles the pause: the panel shows and scaled time stops.
class PauseMenu : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<Engine::GameObject> pauseMenuUI;

    void Pause();
    void Resume();
    bool IsPaused() const { return isPaused; }

    std::string TypeName() const override { return "PauseMenu"; }

protected:
    void Update() override;

private:
    bool isPaused = false;
};
