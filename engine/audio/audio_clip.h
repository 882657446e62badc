#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace Engine {

// A sound asset known by its path relative to the assets folder (or an
// absolute path). Clips are shared by path; the sound is decoded on first
// play. A missing or unreadable file logs one error and the clip stays silent.
class AudioClip {
public:
    // The shared clip of the path (made on first request).
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);

    explicit AudioClip(std::string assetPath) : _assetPath(std::move(assetPath)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& AssetPath() const { return _assetPath; }
    // The decoded sound, decoding it from `assetsRoot` on first use; null
    // when it cannot be read or no device is open.
    Mix_Chunk* Chunk(const std::string& assetsRoot);
    // Frees the decoded sound (the device is closing).
    void Unload();

private:
    std::string _assetPath;
    Mix_Chunk* _chunk = nullptr;
    bool _failed = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Engine
