#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

// Plays one-shot sounds. One manager lives at a time: a second one destroys
// its own object at creation. The live one survives scene loads.
class SoundManager : public Engine::Component {
public:
    // The single live instance; reads empty once it is destroyed.
    static inline Engine::Handle<SoundManager> instance;

    Engine::Handle<Engine::AudioSource> audioSource;

    // Plays the clip once, over whatever the source is playing already.
    // Raises a null-reference error when the source is missing.
    void PlaySound(const Engine::AudioClipPtr& clip);

    std::string TypeName() const override { return "SoundManager"; }

protected:
    void Awake() override;
};
