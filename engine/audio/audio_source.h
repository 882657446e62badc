#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Engine {

// Plays clips on its object. One-shots overlap: a second click does not cut
// the first off.
class AudioSource : public Component {
public:
    // Plays the clip once at Volume x volumeScale. Silent (but counted) when
    // muted, when no sound device is open, or when the clip cannot be read.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    // One-shots asked for on this source.
    int OneShotsPlayed() const { return _oneShots; }

    std::string TypeName() const override { return "AudioSource"; }

private:
    float _volume = 1.0f;
    bool _mute = false;
    int _oneShots = 0;
};

}  // namespace Engine
