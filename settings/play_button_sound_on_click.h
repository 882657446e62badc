#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/di/injectable.h"

class ButtonSoundPlayer;

// On a button's object: every click of the button plays the click sound of
// the scene's ButtonSoundPlayer (injected).
class PlayButtonSoundOnClick : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::DiContainer& container) override;

    std::string TypeName() const override { return "PlayButtonSoundOnClick"; }

protected:
    void Awake() override;

private:
    void PlaySound();

    Engine::Handle<ButtonSoundPlayer> _soundPlayer;
};
