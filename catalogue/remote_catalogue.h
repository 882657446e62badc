#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/addon_data_list.h"
#include "catalogue/remote_catalogue_source.h"
#include "engine/tasks/task.h"

namespace Engine {
struct AppPaths;
class World;
}  // namespace Engine

// The catalogue of a web server, cached in the data folder for offline use.
//
// Start() makes the cached copy (or, without one, the built-in catalogue)
// the world's catalogue and fetches <url>addons.json in the background, on
// the main thread's frames: nothing waits for it. The request carries the
// cached copy's validators (If-None-Match, If-Modified-Since), so an
// unchanged catalogue costs one 304 answer. A new catalogue is written to a
// temporary file, read and checked, and only then moved over the cached
// copy and made the world's catalogue, with the info line "Catalogue
// updated"; the list page made next shows it. A failed fetch logs one
// warning; a catalogue that is not JSON, has no "addons" list or no usable
// entry, or is larger than MAX_BYTES (the transfer stops there) logs one
// error. Either way the catalogue in use and the cached copy stay.
class RemoteCatalogue {
public:
    static constexpr int64_t MAX_BYTES = 8 << 20;
    static constexpr const char* CACHE_FOLDER = "cache/catalogue";  // under the data folder
    static constexpr const char* FILE_NAME = "addons.json";
    static constexpr const char* SOURCE_FILE = "source.json";  // the cached copy's address and validators

    RemoteCatalogue() = delete;

    static void Start(Engine::World& world, RemoteCatalogueSource source);
    // The cached copy of that source's catalogue; nothing when there is none,
    // it came from another address, or it cannot be read (its record then
    // goes, so that the next fetch asks for the whole catalogue).
    static std::optional<AddonDataList> ReadCached(const Engine::AppPaths& paths, const RemoteCatalogueSource& source);
    // One fetch, as Start() makes it (tests await it).
    static Engine::Task<> Update(Engine::World& world, RemoteCatalogueSource source);
};
