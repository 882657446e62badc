/*
 * Keeps a local copy of a server's catalogue and refreshes it with conditional requests. Start()
 * sweeps leftovers, hands the source to the world's catalogue asset and spawns Update(), which
 * downloads to a temporary file, parses it, moves it into place and gives the parsed list to the
 * same asset. The cache is two files, the catalogue and a record of its address and validators.
 * ReadCachedSource() ties them together, so ReadCached() and Update() both treat a copy without a
 * matching record as absent.
 */
#include "catalogue/remote_catalogue.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalogue/addon_data_list_asset.h"
#include "catalogue/addon_data_list_reader.h"
#include "catalogue/web_fetch.h"
#include "engine/core/world.h"
#include "engine/files/random_file_name.h"
#include "engine/io/app_paths.h"
#include "engine/io/atomic_file.h"
#include "engine/io/log.h"
#include "engine/tasks/task_scope.h"
#include "install/loaders/temporary_file_sweeper.h"

namespace {

namespace fs = std::filesystem;

// The cached copy's address and the validators its server gave.
struct CachedSource {
    std::string url, etag, lastModified;
};

std::string CacheFolder(const Engine::AppPaths& paths) {
    return Engine::CombinePath(paths.persistentDataFolder, RemoteCatalogue::CACHE_FOLDER);
}

// An empty file still counts as read and gives an empty text; only a file that cannot be opened
// gives false.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// The cached copy's source when it belongs to `url` and the copy is there.
std::optional<CachedSource> ReadCachedSource(const std::string& folder, const std::string& url) {
    std::string text;
    std::error_code error;
    // The record alone is not enough: validators sent without the copy could bring a 304 and leave
    // nothing to show.
    if (!fs::is_regular_file(Engine::CombinePath(folder, RemoteCatalogue::FILE_NAME), error) ||
        !ReadText(Engine::CombinePath(folder, RemoteCatalogue::SOURCE_FILE), text))
        return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value that is no object, so a damaged
    // record reads as no record.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || json.value("url", "") != url) return std::nullopt;
    return CachedSource{url, json.value("etag", ""), json.value("lastModified", "")};
}

void WriteCachedSource(const std::string& folder, const CachedSource& source) {
    nlohmann::json json{{"url", source.url}, {"etag", source.etag}, {"lastModified", source.lastModified}};
    std::string error;
    if (!Engine::WriteFileAtomically(Engine::CombinePath(folder, RemoteCatalogue::SOURCE_FILE), json.dump(), &error))
        Engine::Log::Warning("The catalogue's cache record cannot be written: " + error);
}

// A header the server did not send becomes an empty string, which Update() later leaves out of its
// request.
std::string Header(const WebFetchResult& result, const char* name) {
    auto it = result.headers.find(name);
    return it != result.headers.end() ? it->second : "";
}

void RemoveQuietly(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
}

// Removes a fetch's temporary file however the fetch ends (after the move
// into place there is nothing left to remove).
struct RemovedAtEnd {
    std::string path;
    ~RemovedAtEnd() { RemoveQuietly(path); }
};

}  // namespace

void RemoteCatalogue::Start(Engine::World& world, RemoteCatalogueSource source) {
    // Fetches cut short by a kill leave their temporary files.
    Scripts::FileLoaders::TemporaryFileSweeper::Sweep(world.Paths().persistentDataFolder,
                                                      {std::string(CACHE_FOLDER) + "/" + FILE_NAME});
    world.System<AddonDataListAsset>().SetRemoteSource(source);
    Engine::TaskScope::Of(world).Spawn(Update(world, std::move(source)));
}

std::optional<AddonDataList> RemoteCatalogue::ReadCached(const Engine::AppPaths& paths,
                                                         const RemoteCatalogueSource& source) {
    std::string folder = CacheFolder(paths);
    std::string text;
    if (!ReadCachedSource(folder, source.url) || !ReadText(Engine::CombinePath(folder, FILE_NAME), text))
        return std::nullopt;
    auto list = AddonDataListReader::ParseFetched(text, source.url, source.packageFolder,
                                                  Engine::CombinePath(folder, FILE_NAME));
    // A copy that cannot serve must not be kept by its validators: the next
    // fetch asks for the whole catalogue.
    if (!list) RemoveQuietly(Engine::CombinePath(folder, SOURCE_FILE));
    return list;
}

// The source is taken by value because the coroutine uses it again after the fetch resumes; the
// world is held by reference and must outlive the task.
Engine::Task<> RemoteCatalogue::Update(Engine::World& world, RemoteCatalogueSource source) {
    const std::string folder = CacheFolder(world.Paths());
    const std::string address = source.url + FILE_NAME;
    std::error_code error;
    fs::create_directories(folder, error);
    std::optional<CachedSource> cached = ReadCachedSource(folder, source.url);
    std::vector<std::pair<std::string, std::string>> headers;
    if (cached && !cached->etag.empty()) headers.emplace_back("If-None-Match", cached->etag);
    if (cached && !cached->lastModified.empty()) headers.emplace_back("If-Modified-Since", cached->lastModified);

    // The random name keeps two fetches from writing to the same file, and the cache folder keeps
    // the later rename within one folder.
    const std::string temporary = Engine::CombinePath(folder, Engine::SystemRandomFileName() + ".temp");
    RemovedAtEnd removeTemporary{temporary};
    const std::string kept = "; the catalogue in use is kept";
    WebFetchResult result;
    try {
        result = co_await WebFetch::IntoFile(address, temporary, std::move(headers), MAX_BYTES);
    } catch (const std::exception& e) {
        Engine::Log::Warning("The catalogue " + address + " cannot be fetched: " + e.what() + kept);
        co_return;
    }
    // A 304 answers the validators sent above: the cached copy is still current, so neither the
    // files nor the world's catalogue change.
    if (result.responseCode == 304 && cached) co_return;
    // Tested before the general failure below, so that an oversized catalogue is logged as an
    // error; the message spells out MAX_BYTES (8 << 20 bytes) and must change with it.
    if (result.tooLarge) {
        Engine::Log::Error("The catalogue " + address + " is larger than 8 MiB" + kept);
        co_return;
    }
    std::string text;
    if (!result.Ok() || !ReadText(temporary, text)) {
        // The transfer's own error text comes first; without one, a 404 gives "response code 404",
        // and a 200 means that the temporary file could not be read.
        std::string reason = !result.error.empty() ? result.error
                             : result.responseCode != 200 ? "response code " + std::to_string(result.responseCode)
                                                          : "its copy cannot be read";
        Engine::Log::Warning("The catalogue " + address + " cannot be fetched: " + reason + kept);
        co_return;
    }
    std::optional<AddonDataList> list =
        AddonDataListReader::ParseFetched(text, source.url, source.packageFolder, address + kept);
    // Nothing has been renamed yet, so a rejected catalogue leaves the cached copy and its record
    // as they were.
    if (!list) co_return;
    // Whole or not at all: the checked copy replaces the cached one in one
    // rename, and only then its validators are recorded.
    fs::rename(temporary, Engine::CombinePath(folder, FILE_NAME), error);
    // A failed rename leaves the old copy with its old validators, still a matching pair; the new
    // list is used for this run all the same.
    if (error)
        Engine::Log::Warning("The catalogue cannot be cached: " + error.message());
    else
        WriteCachedSource(folder, {source.url, Header(result, "etag"), Header(result, "last-modified")});
    world.System<AddonDataListAsset>().Set(std::make_shared<AddonDataList>(std::move(*list)));
    Engine::Log::Info("Catalogue updated");
}
