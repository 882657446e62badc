#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Component;
}

// Pictures of a fetched catalogue (World::System<RemotePictureCache>()),
// fetched when first asked for and kept in the data folder's cache for later
// runs: at most MAX_CACHE_BYTES, the least recently used pictures going
// first (never one a live sprite still shows). A picture larger than
// MAX_PICTURE_BYTES (its transfer stops there), one that cannot be decoded,
// and one that cannot be fetched is refused with one log line and not asked
// for again in this run. At most MAX_FETCHES transfers run at once; a
// queued one whose askers are all gone is dropped. Main thread only.
class RemotePictureCache : public Engine::FrameSystem {
public:
    static constexpr int64_t MAX_CACHE_BYTES = int64_t(64) << 20;
    static constexpr int64_t MAX_PICTURE_BYTES = int64_t(4) << 20;
    static constexpr int MAX_FETCHES = 4;
    static constexpr const char* CACHE_FOLDER = "cache/pictures";  // under the data folder
    static constexpr const char* INDEX_FILE = "index.json";

    // Called with the picture, or null when it was refused.
    using Arrival = std::function<void(Engine::SpritePtr)>;

    explicit RemotePictureCache(Engine::World& world);

    // The picture when it is in the cache. Otherwise null, and `arrival`
    // runs later, on the main thread, while `asker` lives.
    Engine::SpritePtr Request(const std::string& url, Engine::Handle<Engine::Component> asker, Arrival arrival);
    // Bytes of the pictures in the cache.
    int64_t CachedBytes() const { return _cachedBytes; }
    // A smaller bound than MAX_CACHE_BYTES (tests).
    void SetMaxCacheBytes(int64_t bytes) { _maxCacheBytes = bytes; }
    // Writes the index at the end of a frame that changed it.
    void RunPhase(Engine::FramePhase phase) override;

private:
    struct Entry {
        std::string file;  // name in the cache folder
        int64_t bytes = 0;
        int width = 0, height = 0;
        uint64_t used = 0;  // the use clock's value at the last use
        std::weak_ptr<const Engine::Sprite> shown;
    };
    struct Waiter {
        Engine::Handle<Engine::Component> asker;
        Arrival arrival;
    };

    void LoadIndex();
    void WriteIndex();
    Engine::SpritePtr Use(Entry& entry);
    void StartQueued();
    Engine::Task<> Fetch(std::string url);
    void Arrive(const std::string& url, Engine::SpritePtr sprite);
    void Evict();
    std::string FolderPath() const;

    Engine::World& _world;
    bool _loaded = false;
    bool _dirty = false;
    uint64_t _clock = 0;
    int64_t _cachedBytes = 0;
    int64_t _maxCacheBytes = MAX_CACHE_BYTES;
    int _running = 0;
    std::map<std::string, Entry> _entries;  // by address
    std::map<std::string, std::vector<Waiter>> _waiting;
    std::deque<std::string> _queue;
    std::set<std::string> _refused;
};
