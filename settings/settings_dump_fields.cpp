#include "settings/settings_dump_fields.h"

#include "engine/runner/object_dump.h"
#include "settings/sound_volume_controller_button.h"

void RegisterSettingsDumpFields() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::ComponentDumpers::Register<SoundVolumeControllerButton>(
        [](const SoundVolumeControllerButton&, Engine::DumpFields& fields) {
            fields.Set("isSoundEnabled", SoundVolumeControllerButton::IsSoundEnabled);
        });
}
