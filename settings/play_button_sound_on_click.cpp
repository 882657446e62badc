/*
 * Resolves the shared player on injection, connects to the button's click in Awake, and forwards
 * each click to ButtonSoundPlayer::Play.
 */
#include "settings/play_button_sound_on_click.h"

#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"
#include "engine/ui/button.h"
#include "settings/button_sound_player.h"

void PlayButtonSoundOnClick::Inject(Engine::DiContainer& container) {
    _soundPlayer = &container.Resolve<ButtonSoundPlayer>();
}

void PlayButtonSoundOnClick::Awake() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) throw Engine::NullReferenceException("PlayButtonSoundOnClick needs a Button on its object");
    button->OnClick().Connect(*this, [this] { PlaySound(); });
}

void PlayButtonSoundOnClick::PlaySound() {
    ButtonSoundPlayer* player = _soundPlayer.Get();
    // Checked at the click and not in Awake, so a button without an injected player fails only
    // when pressed.
    if (!player) throw Engine::NullReferenceException("_soundPlayer");
    player->Play();
}
