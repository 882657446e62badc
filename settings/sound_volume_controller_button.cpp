/*
 * Keeps one process-wide sound flag, its stored preference and this button's icon in step. Awake
 * loads the flag and draws the icon; each click flips the flag, stores it as 1 or 0 and redraws.
 */
#include "settings/sound_volume_controller_button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

SoundVolumeControllerButton::SoundVolumeControllerButton(Engine::SpritePtr soundOnIcon, Engine::SpritePtr soundOffIcon,
                                                         Engine::Image* iconImage)
    : _soundOnIcon(std::move(soundOnIcon)), _soundOffIcon(std::move(soundOffIcon)), _iconImage(iconImage) {}

// Replaces the icons for the next redraw only: the image keeps its present sprite until Awake or a
// click calls SetVolumeView.
void SoundVolumeControllerButton::SetIcons(Engine::SpritePtr soundOnIcon, Engine::SpritePtr soundOffIcon) {
    _soundOnIcon = std::move(soundOnIcon);
    _soundOffIcon = std::move(soundOffIcon);
}

void SoundVolumeControllerButton::SetIconImage(Engine::Image* image) { _iconImage = image; }

void SoundVolumeControllerButton::Awake() {
    _soundVolumeButton = GetGameObject().GetComponent<Engine::Button>();
    if (!_soundVolumeButton) throw Engine::NullReferenceException("SoundVolumeControllerButton needs a Button on its object");
    _soundVolumeButton->OnClick().Connect(*this, [this] { Toggle(); });
    // Must come before SetVolumeView, which picks the icon from this flag.
    IsSoundEnabled = GetWorld().Prefs().GetInt(VolumeValue, 1) == 1;
    SetVolumeView();
}

void SoundVolumeControllerButton::Toggle() {
    // The flip comes first because both the save and the redraw read the new value.
    IsSoundEnabled = !IsSoundEnabled;
    SavePlayerPref();
    SetVolumeView();
}

// Written to storage by the frame loop's preferences flush at the end of the frame.
void SoundVolumeControllerButton::SavePlayerPref() { GetWorld().Prefs().SetInt(VolumeValue, IsSoundEnabled ? 1 : 0); }

void SoundVolumeControllerButton::SetVolumeView() {
    if (IsSoundEnabled)
        VolumeOn();
    else
        VolumeOff();
}

void SoundVolumeControllerButton::VolumeOn() {
    // The image is optional: without it the switch still flips and stores the flag.
    if (Engine::Image* image = _iconImage.Get()) image->SetSprite(_soundOnIcon);
}

void SoundVolumeControllerButton::VolumeOff() {
    if (Engine::Image* image = _iconImage.Get()) image->SetSprite(_soundOffIcon);
}
