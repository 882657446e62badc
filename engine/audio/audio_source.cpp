/*
 * Plays one-shots by starting each on a free mixer channel.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace Engine {

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    ++_oneShots;
    if (_mute || !AudioDevice::IsOpen()) return;
    Mix_Chunk* chunk = clip->Chunk(GetWorld().Paths().assetsPath);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: this one is dropped
    float volume = _volume * (volumeScale < 0 ? 0 : volumeScale);
    // Set after the start because the channel is not known earlier; a later SetVolume leaves this
    // sound as it is. A volume of 0.5 gives 0.5 x 128 + 0.5 = 64.5, cut to 64.
    Mix_Volume(channel, static_cast<int>(volume > 1 ? MIX_MAX_VOLUME : volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace Engine
