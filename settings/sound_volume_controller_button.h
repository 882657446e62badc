#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

// The sound switch: a button that turns the click sounds on and off, shows an
// on or off icon and keeps the choice in the preference "VolumeValue" (1 on,
// anything else off, missing = on). It only gates the click sounds; no volume
// of the engine's audio changes.
class SoundVolumeControllerButton : public Engine::Component {
public:
    // Shared by the whole process; false until the first switch is created,
    // which loads it from the preference (so does every later switch).
    static inline bool IsSoundEnabled = false;

    static constexpr const char* VolumeValue = "VolumeValue";

    SoundVolumeControllerButton() = default;
    // The editor fields.
    SoundVolumeControllerButton(Engine::SpritePtr soundOnIcon, Engine::SpritePtr soundOffIcon, Engine::Image* iconImage);

    void SetIcons(Engine::SpritePtr soundOnIcon, Engine::SpritePtr soundOffIcon);
    void SetIconImage(Engine::Image* image);

    std::string TypeName() const override { return "SoundVolumeControllerButton"; }

protected:
    void Awake() override;

private:
    void Toggle();
    void SetVolumeView();
    void SavePlayerPref();
    void VolumeOn();
    void VolumeOff();

    Engine::SpritePtr _soundOnIcon;
    Engine::SpritePtr _soundOffIcon;
    Engine::Handle<Engine::Image> _iconImage;
    Engine::Handle<Engine::Button> _soundVolumeButton;
};
