#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class PauseMenu;
class PlayerController;

namespace Arena {

class ArenaReferee;

// Says when the player's controls may act: not while the game is paused,
// not once it is over, and not while an input field has the keyboard (a
// "q" typed into the chat is a letter, not the skill). Every frame it
// switches the pause key and the steering to match, so it must update
// before them: the scene adds it first.
class ArenaInputGate : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<PauseMenu> pauseMenu;
    Engine::Handle<ArenaReferee> referee;
    Engine::Handle<PlayerController> steering;

    bool AllowsGameplay() const;
    // An input field holds the keyboard focus.
    bool Typing() const;

    std::string TypeName() const override { return "ArenaInputGate"; }

protected:
    void Update() override;

private:
    bool Over() const;
};

}  // namespace Arena
