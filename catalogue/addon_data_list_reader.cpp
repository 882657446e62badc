#include "catalogue/addon_data_list_reader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalogue/addon_data.h"
#include "catalogue/picture_size.h"
#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace {

using nlohmann::json;

// A relative path that cannot leave the folder it is joined to. A NUL would
// cut the path short where the file system reads it, so it names another file.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Where an entry's pictures and file come from.
struct Origin {
    std::string assetsPath;      // built-in: the assets folder
    std::string folderInAssets;  // built-in: picture paths are relative to this folder of the assets
    std::string baseUrl;         // fetched: picture addresses are relative to it ("" for built-in)
    std::string packageFolder;   // fetched: the folder address file keys are joined to
    bool IsRemote() const { return !baseUrl.empty(); }
};

// Reads one picture; logs and returns nothing when it cannot be used.
Engine::SpritePtr LoadPicture(const Origin& origin, const std::string& relative, const std::string& key,
                              const char* what) {
    if (!IsSafeRelativePath(relative)) {
        Engine::Log::Error("Add-on " + key + ": " + what + " path is not inside the assets folder: \"" + relative + "\"");
        return nullptr;
    }
    std::string assetPath =
        origin.folderInAssets.empty() ? relative : Engine::CombinePath(origin.folderInAssets, relative);
    std::string full = Engine::CombinePath(origin.assetsPath, assetPath);
    auto size = ReadPictureSize(full);
    if (!size) {
        Engine::Log::Error("Add-on " + key + ": " + what + " not found or not a PNG picture: " + full);
        return nullptr;
    }
    return Engine::Sprite::FromPicture(assetPath, size->width, size->height);
}

// The address of a fetched catalogue's picture; "" (logged) unless the path
// is relative and stays under the catalogue's folder.
std::string PictureAddress(const Origin& origin, const std::string& relative, const std::string& key,
                           const char* what) {
    bool safe = IsSafeRelativePath(relative) && relative.find(':') == std::string::npos &&
                relative.find('\\') == std::string::npos && relative.find_first_of("?#") == std::string::npos;
    if (!safe) {
        Engine::Log::Error("Add-on " + key + ": " + what + " address is not relative to the catalogue: \"" + relative +
                           "\"; skipped");
        return "";
    }
    return Engine::StreamingAssetAddress(origin.baseUrl, relative);
}

// A fetched entry's file key must name a file under addons/, so that no key
// reaches the preferences, the analytics file or the cache.
bool IsRemoteFileKey(const std::string& fileKey) {
    const std::string FOLDER = "addons/";
    return fileKey.size() > FOLDER.size() && fileKey.compare(0, FOLDER.size(), FOLDER) == 0 &&
           IsSafeRelativePath(fileKey) && fileKey.find('\\') == std::string::npos && fileKey.back() != '/';
}

// A {"en": "...", "ru": "..."} object of texts; empty (logged) when it is
// present but not an object of texts.
std::map<std::string, std::string> LocalisedTexts(const json& entry, const char* name, const std::string& key) {
    std::map<std::string, std::string> texts;
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return texts;
    bool good = it->is_object();
    if (good)
        for (const auto& [code, text] : it->items()) {
            if (!text.is_string()) {
                good = false;
                break;
            }
            texts[code] = text.get<std::string>();
        }
    if (!good) {
        Engine::Log::Error(std::string("Add-on ") + key + ": \"" + name +
                           "\" is not an object of texts by locale; the tables' texts are shown");
        texts.clear();
    }
    return texts;
}

bool IsSha256Hex(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A text field of an entry: empty when absent; nothing (logged) when it is
// not text.
std::optional<std::string> StringField(const json& entry, const char* name, const std::string& key) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return std::string();
    if (!it->is_string()) {
        Engine::Log::Error(std::string("Add-on ") + key + ": \"" + name + "\" is not text; taken as empty");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::shared_ptr<const AddonData> ReadEntry(const json& entry, size_t index, const Origin& origin,
                                           std::set<std::string>& keys, const std::string& source) {
    std::string where = source + " entry " + std::to_string(index + 1);
    if (!entry.is_object()) {
        Engine::Log::Error("Add-on catalogue " + where + " is not an object; skipped");
        return nullptr;
    }
    auto keyIt = entry.find("key");
    if (keyIt == entry.end() || !keyIt->is_string() || keyIt->get<std::string>().empty()) {
        Engine::Log::Error("Add-on catalogue " + where + " has no key; skipped");
        return nullptr;
    }
    std::string key = keyIt->get<std::string>();
    if (!keys.insert(key).second) {
        Engine::Log::Error("Add-on catalogue " + where + " repeats the key " + key + "; skipped");
        return nullptr;
    }

    auto versions = StringField(entry, "versions", key);
    auto fileKey = StringField(entry, "fileKey", key);
    if (origin.IsRemote() && !IsRemoteFileKey(fileKey.value_or(""))) {
        Engine::Log::Error("Add-on catalogue " + where + ": the file key of " + key +
                           " does not name a file under addons/; skipped");
        return nullptr;
    }
    if (fileKey && fileKey->empty()) Engine::Log::Error("Add-on " + key + " has no file key");

    std::shared_ptr<AddonRemoteParts> remote;
    if (origin.IsRemote()) {
        remote = std::make_shared<AddonRemoteParts>();
        remote->names = LocalisedTexts(entry, "name", key);
        remote->descriptions = LocalisedTexts(entry, "description", key);
        remote->packageFolder = origin.packageFolder;
    }
    Engine::SpritePtr icon;
    auto iconPath = StringField(entry, "icon", key);
    if (iconPath && iconPath->empty())
        Engine::Log::Error("Add-on " + key + " has no icon");
    else if (iconPath && remote)
        remote->iconUrl = PictureAddress(origin, *iconPath, key, "icon");
    else if (iconPath)
        icon = LoadPicture(origin, *iconPath, key, "icon");

    std::vector<Engine::SpritePtr> screenshots;
    auto shotsIt = entry.find("screenshots");
    if (shotsIt != entry.end() && !shotsIt->is_null()) {
        if (!shotsIt->is_array()) {
            Engine::Log::Error("Add-on " + key + ": \"screenshots\" is not a list; taken as empty");
        } else {
            for (const auto& shot : *shotsIt) {
                if (!shot.is_string()) {
                    Engine::Log::Error("Add-on " + key + ": a screenshot path is not text; skipped");
                    continue;
                }
                if (remote) {
                    std::string address = PictureAddress(origin, shot.get<std::string>(), key, "screenshot");
                    if (!address.empty()) remote->screenshotUrls.push_back(std::move(address));
                } else if (auto sprite = LoadPicture(origin, shot.get<std::string>(), key, "screenshot")) {
                    screenshots.push_back(std::move(sprite));
                }
            }
        }
    }
    // A malformed checksum must not block the add-on: it installs unchecked.
    std::string sha256;
    if (auto shaIt = entry.find("sha256"); shaIt != entry.end() && !shaIt->is_null()) {
        if (shaIt->is_string() && IsSha256Hex(shaIt->get<std::string>()))
            sha256 = shaIt->get<std::string>();
        else
            Engine::Log::Error("Add-on " + key + ": \"sha256\" is not 64 lowercase hex digits; its copies are not checked");
    }
    return std::make_shared<AddonData>(key, versions.value_or(""), icon, std::move(screenshots), fileKey.value_or(""),
                                       versions.has_value(), std::move(sha256), std::move(remote));
}

// The entries of a catalogue's text, or nothing (one error line) when the
// text is not a JSON object with an "addons" list.
std::optional<std::vector<std::shared_ptr<const AddonData>>> ReadCatalogue(const std::string& text, const Origin& origin,
                                                                           const std::string& source) {
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Engine::Log::Error("Add-on catalogue is not valid JSON: " + source);
        return std::nullopt;
    }
    auto addonsIt = root.is_object() ? root.find("addons") : root.end();
    if (!root.is_object() || addonsIt == root.end() || !addonsIt->is_array()) {
        Engine::Log::Error("Add-on catalogue has no \"addons\" list: " + source);
        return std::nullopt;
    }
    std::vector<std::shared_ptr<const AddonData>> addons;
    std::set<std::string> keys;
    for (size_t i = 0; i < addonsIt->size(); ++i)
        if (auto record = ReadEntry((*addonsIt)[i], i, origin, keys, source)) addons.push_back(std::move(record));
    return addons;
}

}  // namespace

AddonDataList AddonDataListReader::Read(const std::string& assetsPath, const std::string& catalogueFile) {
    std::string path = Engine::CombinePath(assetsPath, catalogueFile);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Engine::Log::Error("Add-on catalogue not found: " + path);
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    // Picture paths are relative to the catalogue's own folder, so that the
    // folder can be served as it is.
    std::string folder = std::filesystem::path(catalogueFile).parent_path().string();
    return Parse(text.str(), assetsPath, path, folder);
}

AddonDataList AddonDataListReader::Parse(const std::string& text, const std::string& assetsPath,
                                         const std::string& source, const std::string& folderInAssets) {
    auto addons = ReadCatalogue(text, Origin{assetsPath, folderInAssets, "", ""}, source);
    return addons ? AddonDataList(std::move(*addons)) : AddonDataList();
}

std::optional<AddonDataList> AddonDataListReader::ParseFetched(const std::string& text, const std::string& baseUrl,
                                                               const std::string& packageFolder,
                                                               const std::string& source) {
    auto addons = ReadCatalogue(text, Origin{"", "", baseUrl, packageFolder}, source);
    if (!addons) return std::nullopt;
    if (addons->empty()) {
        Engine::Log::Error("Add-on catalogue has no entries: " + source);
        return std::nullopt;
    }
    return AddonDataList(std::move(*addons));
}
