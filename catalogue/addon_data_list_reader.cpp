#include "catalogue/addon_data_list_reader.h"

#include <filesystem>
#include <fstream>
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

// A relative path that cannot leave the folder it is joined to.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty()) return false;
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Reads one picture; logs and returns nothing when it cannot be used.
Engine::SpritePtr LoadPicture(const std::string& assetsPath, const std::string& relative, const std::string& key,
                              const char* what) {
    if (!IsSafeRelativePath(relative)) {
        Engine::Log::Error("Add-on " + key + ": " + what + " path is not inside the assets folder: \"" + relative + "\"");
        return nullptr;
    }
    std::string full = Engine::CombinePath(assetsPath, relative);
    auto size = ReadPictureSize(full);
    if (!size) {
        Engine::Log::Error("Add-on " + key + ": " + what + " not found or not a PNG picture: " + full);
        return nullptr;
    }
    return Engine::Sprite::FromPicture(relative, size->width, size->height);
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

std::shared_ptr<const AddonData> ReadEntry(const json& entry, size_t index, const std::string& assetsPath,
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
    if (fileKey && fileKey->empty()) Engine::Log::Error("Add-on " + key + " has no file key");

    Engine::SpritePtr icon;
    auto iconPath = StringField(entry, "icon", key);
    if (iconPath && iconPath->empty())
        Engine::Log::Error("Add-on " + key + " has no icon");
    else if (iconPath)
        icon = LoadPicture(assetsPath, *iconPath, key, "icon");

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
                if (auto sprite = LoadPicture(assetsPath, shot.get<std::string>(), key, "screenshot"))
                    screenshots.push_back(std::move(sprite));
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
                                       versions.has_value(), std::move(sha256));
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
    return Parse(text.str(), assetsPath, path);
}

AddonDataList AddonDataListReader::Parse(const std::string& text, const std::string& assetsPath,
                                         const std::string& source) {
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Engine::Log::Error("Add-on catalogue is not valid JSON: " + source);
        return {};
    }
    auto addonsIt = root.is_object() ? root.find("addons") : root.end();
    if (!root.is_object() || addonsIt == root.end() || !addonsIt->is_array()) {
        Engine::Log::Error("Add-on catalogue has no \"addons\" list: " + source);
        return {};
    }
    std::vector<std::shared_ptr<const AddonData>> addons;
    std::set<std::string> keys;
    for (size_t i = 0; i < addonsIt->size(); ++i)
        if (auto record = ReadEntry((*addonsIt)[i], i, assetsPath, keys, source)) addons.push_back(std::move(record));
    return AddonDataList(std::move(addons));
}
