#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class AudioSource;
}  // namespace Engine

// Plays the interface's click sound: one clip picked at random from a small
// set, as a one-shot on the audio source of its own object, so that quick
// clicks overlap instead of cutting each other off. Silent while the sound
// switch is off.
class ButtonSoundPlayer : public Engine::Component {
public:
    // The random stream of the pick.
    static constexpr const char* RANDOM_STREAM = "click sound";

    ButtonSoundPlayer() = default;
    // The editor field: at least one clip.
    explicit ButtonSoundPlayer(std::vector<Engine::AudioClipPtr> sounds) : _sounds(std::move(sounds)) {}

    // Picks a clip (also when sound is off, so the draws do not depend on the
    // switch) and plays it if SoundVolumeControllerButton::IsSoundEnabled.
    void Play();

    std::string TypeName() const override { return "ButtonSoundPlayer"; }

protected:
    void Awake() override;

private:
    std::vector<Engine::AudioClipPtr> _sounds;
    Engine::Handle<Engine::AudioSource> _audioSource;
    bool _reportedNoSounds = false;
};
