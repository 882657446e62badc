/*
 * Registers one dump callback for each of two settings components; the callbacks read the current
 * state when a dump runs them, not at registration.
 */
#include "settings/settings_dump_fields.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/introspection/component_dumpers.h"
#include "settings/button_sound_player.h"
#include "settings/sound_volume_controller_button.h"

void RegisterSettingsDumpFields() {
    // Later calls return at once, so the dumpers are registered a single time per process.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::ComponentDumpers::Register<SoundVolumeControllerButton>(
        [](const SoundVolumeControllerButton&, Engine::DumpFields& fields) {
            // The flag is static, so the instance is ignored and every switch reports the same
            // value.
            fields.Set("isSoundEnabled", SoundVolumeControllerButton::IsSoundEnabled);
        });
    // How many clicks reached the audio source: silent clicks are not counted.
    Engine::ComponentDumpers::Register<ButtonSoundPlayer>([](const ButtonSoundPlayer& player, Engine::DumpFields& fields) {
        auto* source = player.GetGameObject().GetComponent<Engine::AudioSource>();
        fields.Set("clicksPlayed", source ? source->OneShotsPlayed() : 0);
    });
}
