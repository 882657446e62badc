/*
 * Serves pictures by address from a folder on disk and fetches the missing ones. Request either
 * returns a sprite through Use or records a waiter and queues the address. StartQueued turns
 * queued addresses into Fetch tasks, and a Fetch ends by answering its waiters and calling
 * StartQueued again, which keeps the queue moving. The index is read at the first Request and
 * written at the end of a frame in which _dirty was set.
 */
#include "catalogue/remote_picture_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalogue/web_fetch.h"
#include "engine/core/component.h"
#include "engine/files/random_file_name.h"
#include "engine/io/app_paths.h"
#include "engine/io/atomic_file.h"
#include "engine/io/log.h"
#include "engine/render/picture_probe.h"
#include "engine/tasks/task_scope.h"
#include "install/loaders/sha256_digest.h"

namespace {

namespace fs = std::filesystem;

// A picture's file name: its address hashed, so that no address can name
// another file.
std::string FileNameOf(const std::string& url) {
    // Keeps 32 of the digest's 64 hexadecimal digits, or 128 bits. The name depends on the address
    // alone, so the index stores no file names and LoadIndex computes them again.
    Scripts::FileLoaders::Sha256Digest digest;
    digest.OnBytes(url.data(), url.size());
    return digest.HexDigest().substr(0, 32) + ".pic";
}

}  // namespace

RemotePictureCache::RemotePictureCache(Engine::World& world) : _world(world) {}

std::string RemotePictureCache::FolderPath() const {
    return Engine::CombinePath(_world.Paths().persistentDataFolder, CACHE_FOLDER);
}

// Must run before the first fetch, since the sweep at the end would delete that fetch's temporary
// file. A missing or malformed index parses to a discarded value instead of throwing, and the
// cache then starts empty.
void RemotePictureCache::LoadIndex() {
    _loaded = true;
    const std::string folder = FolderPath();
    std::ifstream in(Engine::CombinePath(folder, INDEX_FILE), std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    std::set<std::string> kept{INDEX_FILE};
    if (json.is_object() && json["entries"].is_array()) {
        // Restored so that new uses count on from the stored ones; from 0, a picture used now
        // would rank as older than those of earlier runs.
        _clock = json.value("clock", uint64_t(0));
        for (const auto& item : json["entries"]) {
            if (!item.is_object()) continue;
            std::string url = item.value("url", "");
            Entry entry{FileNameOf(url), item.value("bytes", int64_t(0)), item.value("width", 0),
                        item.value("height", 0), item.value("used", uint64_t(0)), {}};
            // On failure file_size gives the largest unsigned value, which the cast turns into -1;
            // testing the error too rejects an entry whose stored size is -1.
            std::error_code error;
            // Only what is there as the index says.
            if (url.empty() || entry.width <= 0 || entry.height <= 0 ||
                int64_t(fs::file_size(Engine::CombinePath(folder, entry.file), error)) != entry.bytes || error)
                continue;
            kept.insert(entry.file);
            _cachedBytes += entry.bytes;
            _entries[url] = std::move(entry);
        }
    }
    // Files the index does not know: left by a fetch or a write cut short.
    std::error_code error;
    // When the folder does not exist, the iterator equals the end and the loop does nothing.
    for (const auto& file : fs::directory_iterator(folder, error))
        if (!kept.count(file.path().filename().string())) fs::remove(file.path(), error);
}

void RemotePictureCache::WriteIndex() {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [url, entry] : _entries)
        entries.push_back({{"url", url}, {"bytes", entry.bytes}, {"width", entry.width}, {"height", entry.height},
                           {"used", entry.used}});
    std::string error;
    nlohmann::json index{{"clock", _clock}, {"entries", entries}};
    if (!Engine::WriteFileAtomically(Engine::CombinePath(FolderPath(), INDEX_FILE), index.dump(), &error))
        Engine::Log::Warning("The picture cache's index cannot be written: " + error);
}

void RemotePictureCache::RunPhase(Engine::FramePhase phase) {
    if (phase != Engine::FramePhase::EndOfFrame || !_dirty) return;
    // Cleared before the write, so a failed write is not repeated each frame but waits for the
    // next change.
    _dirty = false;
    WriteIndex();
}

Engine::SpritePtr RemotePictureCache::Use(Entry& entry) {
    entry.used = ++_clock;
    _dirty = true;
    // Askers share one sprite while somebody holds it; once the last holder lets go, the next use
    // makes a new one from the file.
    Engine::SpritePtr sprite = entry.shown.lock();
    if (!sprite) {
        sprite = Engine::Sprite::FromPicture(Engine::CombinePath(FolderPath(), entry.file), entry.width, entry.height);
        entry.shown = sprite;
    }
    return sprite;
}

Engine::SpritePtr RemotePictureCache::Request(const std::string& url, Engine::Handle<Engine::Component> asker,
                                              Arrival arrival) {
    if (!_loaded) LoadIndex();
    if (auto it = _entries.find(url); it != _entries.end()) return Use(it->second);
    if (_refused.count(url)) return nullptr;
    // Only the first waiter queues the address. Later ones join its list, which stays in the map
    // while the fetch runs, so an address is not fetched twice at once. StartQueued may erase the
    // list, so this reference must not be used after that call.
    auto& waiters = _waiting[url];
    waiters.push_back({asker, std::move(arrival)});
    if (waiters.size() == 1) _queue.push_back(url);
    StartQueued();
    return nullptr;
}

void RemotePictureCache::StartQueued() {
    while (_running < MAX_FETCHES && !_queue.empty()) {
        std::string url = _queue.front();
        _queue.pop_front();
        auto& waiters = _waiting[url];
        std::erase_if(waiters, [](const Waiter& waiter) { return !waiter.asker; });
        if (waiters.empty()) {
            _waiting.erase(url);
            continue;
        }
        // Counted here and not inside Fetch, so that the loop's bound holds even if the spawned
        // task has not begun to run.
        ++_running;
        Engine::TaskScope::Of(_world).Spawn(Fetch(url));
    }
}

Engine::Task<> RemotePictureCache::Fetch(std::string url) {
    const std::string folder = FolderPath();
    std::error_code error;
    fs::create_directories(folder, error);
    // Lies in the cache folder itself, so the rename below stays within one file system and a
    // picture gets its final name only when complete and decodable.
    const std::string temporary = Engine::CombinePath(folder, Engine::SystemRandomFileName() + ".temp");
    Engine::SpritePtr sprite;
    std::string refusal;
    try {
        WebFetchResult result = co_await WebFetch::IntoFile(url, temporary, {}, MAX_PICTURE_BYTES);
        if (result.tooLarge) {
            refusal = "is larger than 4 MiB";
        } else if (!result.Ok()) {
            refusal = "cannot be fetched: " +
                      (result.error.empty() ? "response code " + std::to_string(result.responseCode) : result.error);
        } else if (auto picture = Engine::ProbePicture(temporary); !picture) {
            refusal = "cannot be decoded";
        } else {
            Entry entry{FileNameOf(url), int64_t(fs::file_size(temporary)), picture->width, picture->height, 0, {}};
            fs::rename(temporary, Engine::CombinePath(folder, entry.file));
            _cachedBytes += entry.bytes;
            Entry& stored = _entries[url] = std::move(entry);
            // Use gives the entry the newest clock value, and the sprite held here keeps its weak
            // reference alive, so Evict cannot remove the picture just stored.
            sprite = Use(stored);
            Evict();
        }
    } catch (const std::exception& e) {
        refusal = std::string("cannot be stored: ") + e.what();
    }
    // After a successful rename nothing has this name any more; otherwise this drops the rejected
    // or partial download.
    fs::remove(temporary, error);
    if (!refusal.empty()) {
        // Recorded before Arrive, so that a callback asking for the address again gets null and
        // starts no new fetch.
        _refused.insert(url);
        Engine::Log::Warning("Picture " + url + " " + refusal + "; the placeholder is shown");
    }
    --_running;
    Arrive(url, sprite);
    StartQueued();
}

void RemotePictureCache::Arrive(const std::string& url, Engine::SpritePtr sprite) {
    auto found = _waiting.find(url);
    if (found == _waiting.end()) return;
    // Taken out of the map before the callbacks run, because a callback may call Request and
    // change _waiting.
    std::vector<Waiter> waiters = std::move(found->second);
    _waiting.erase(found);
    for (const auto& waiter : waiters)
        if (waiter.asker) waiter.arrival(sprite);
}

void RemotePictureCache::Evict() {
    std::vector<std::map<std::string, Entry>::iterator> order;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) order.push_back(it);
    // Oldest use first. With a limit of 64 MiB and unshown pictures of 30, 30 and 10 MiB, the
    // total of 70 falls to 40 after the first removal and the loop stops. Pictures still shown are
    // passed over, so the total can stay above the limit.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
    for (auto it : order) {
        if (_cachedBytes <= _maxCacheBytes) break;
        if (!it->second.shown.expired()) continue;  // still on screen
        std::error_code error;
        fs::remove(Engine::CombinePath(FolderPath(), it->second.file), error);
        _cachedBytes -= it->second.bytes;
        // Erasing from a map leaves the iterators to its other elements valid, so the rest of the
        // sorted list can still be used.
        _entries.erase(it);
        _dirty = true;
    }
}
