/*
 * Shares clips by path and decodes them on demand. Load hands out the same object while someone
 * still holds it, Chunk reads the file when first needed, and closing the device frees the decoded
 * data but leaves the clips usable.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>

#include "engine/audio/audio_device.h"
#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Engine {
namespace {

// Weak pointers, so the table does not keep a clip alive; an expired entry stays until the next
// Load of its path replaces it.
std::map<std::string, std::weak_ptr<AudioClip>>& Clips() {
    static std::map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

}  // namespace

void CloseAllClips() {
    for (auto& [path, weak] : Clips())
        if (auto clip = weak.lock()) clip->Unload();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    auto& clips = Clips();
    if (auto it = clips.find(assetPath); it != clips.end())
        if (auto clip = it->second.lock()) return clip;
    auto clip = std::make_shared<AudioClip>(assetPath);
    clips[assetPath] = clip;
    return clip;
}

AudioClip::~AudioClip() { Unload(); }

Mix_Chunk* AudioClip::Chunk(const std::string& assetsRoot) {
    // A closed device does not mark the clip as failed, so it can still be decoded after a later
    // Open.
    if (_chunk || _failed || !AudioDevice::IsOpen()) return _chunk;
    std::string path = std::filesystem::path(_assetPath).is_absolute() ? _assetPath : CombinePath(assetsRoot, _assetPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Sound not found: " + path);
        _failed = true;
        return nullptr;
    }
    _chunk = Mix_LoadWAV(path.c_str());
    if (!_chunk) {
        Log::Error("Sound cannot be read: " + path + " (" + Mix_GetError() + ")");
        _failed = true;
    }
    return _chunk;
}

void AudioClip::Unload() {
    if (_chunk) Mix_FreeChunk(_chunk);
    // Null keeps a second Unload from freeing twice and lets Chunk decode again.
    _chunk = nullptr;
}

}  // namespace Engine
