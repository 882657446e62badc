/*
 * Looks up the object's AudioSource in Awake and plays a randomly picked clip on it with Play.
 */
#include "settings/button_sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "settings/sound_volume_controller_button.h"

void ButtonSoundPlayer::Awake() { _audioSource = GetGameObject().GetComponent<Engine::AudioSource>(); }

void ButtonSoundPlayer::Play() {
    int index = GetWorld().Random().Stream(RANDOM_STREAM).Range(0, static_cast<int>(_sounds.size()));
    if (!SoundVolumeControllerButton::IsSoundEnabled) return;
    // An empty list would index past its end: the click goes silent instead.
    if (_sounds.empty()) {
        // The flag is not reset, so each component logs this at most once.
        if (!_reportedNoSounds) Engine::Log::Warning("ButtonSoundPlayer has no sounds to play");
        _reportedNoSounds = true;
        return;
    }
    Engine::AudioSource* source = _audioSource.Get();
    // A missing source throws only when there is a clip to play; with sound off or an empty list,
    // Play has already returned.
    if (!source) throw Engine::NullReferenceException("ButtonSoundPlayer needs an AudioSource on its object");
    source->PlayOneShot(_sounds[static_cast<size_t>(index)]);
}
