/*
 * Gives the container the ButtonSoundPlayer binding that PlayButtonSoundOnClick::Inject resolves.
 */
#include "settings/button_sound_player_installer.h"

#include "engine/di/di_container.h"
#include "settings/button_sound_player.h"

void ButtonSoundPlayerInstaller::InstallBindings(Engine::DiContainer& container) {
    container.BindSingleFromScene<ButtonSoundPlayer>();
}
