/*
 * Turns the download settings asset into a DownloadSettings, starting from the defaults and
 * overwriting a field only when its key holds an acceptable value. LoadFromAssets reads the file
 * and passes its text to Parse, which checks each key by itself, so one bad value leaves the
 * others in force.
 */
#include "app/download_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace App {
namespace {

constexpr long MAX_TIMEOUT_SECONDS = 3600;

void WarnKey(const std::string& source, const char* key, const char* expected) {
    Engine::Log::Warning("Download settings " + source + ": \"" + key + "\" is not " + expected + "; using its default");
}

void ReadSeconds(const nlohmann::json& json, const std::string& source, const char* key, long& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // The type is tested first, since get would throw on a string. 1 and 3600 are accepted; 0,
    // 3601 and 30.0 are refused and leave `out` as it was.
    if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= MAX_TIMEOUT_SECONDS)
        out = static_cast<long>(it->get<long long>());
    else
        WarnKey(source, key, "a whole number of seconds from 1 to 3600");
}

void ReadFolderAddress(const nlohmann::json& json, const std::string& source, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // The empty string is let through before the address check, as it is a valid choice of its
    // own.
    if (it->is_string() && (it->get<std::string>().empty() || Engine::IsWebFolderAddress(it->get<std::string>())))
        out = it->get<std::string>();
    else
        WarnKey(source, key, "an http or https address without a query");
}

}  // namespace

DownloadSettings DownloadSettings::LoadFromAssets(const std::string& assetsPath) {
    std::string path = Engine::CombinePath(assetsPath, ASSET_PATH);
    std::ifstream in(path, std::ios::binary);
    // A missing file gives the defaults without a warning.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

DownloadSettings DownloadSettings::Parse(const std::string& text, const std::string& source) {
    DownloadSettings settings;
    // With false as the last argument malformed text gives a discarded value instead of an
    // exception.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("Download settings " + source + " is not a JSON object; using the defaults");
        return settings;
    }
    ReadFolderAddress(json, source, "PackageUrl", settings.packageUrl);
    ReadFolderAddress(json, source, "CatalogueUrl", settings.catalogueUrl);
    ReadSeconds(json, source, "ConnectTimeoutSeconds", settings.web.connectTimeoutSeconds);
    ReadSeconds(json, source, "LowSpeedTimeoutSeconds", settings.web.lowSpeedTimeoutSeconds);
    return settings;
}

}  // namespace App
