/*
 * Claims the shared instance at creation and plays clips through the assigned source.
 */
#include "gameplay/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"

void SoundManager::Awake() {
    // The early return leaves the live instance in place and keeps the duplicate from being
    // carried across scene loads.
    if (instance) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    instance = this;
    GetWorld().KeepOnSceneLoad(GetGameObject());
}

void SoundManager::PlaySound(const Engine::AudioClipPtr& clip) {
    if (!audioSource) throw Engine::NullReferenceException("audioSource");
    audioSource->PlayOneShot(clip);
}
