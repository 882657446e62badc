// The catalogue file: any bytes as its text, read against an assets folder
// with one good picture (pictures/icon.png), one that is not a PNG
// (pictures/broken.png) and an add-on file. Whatever the file holds, the
// catalogue keeps only records with a unique, non-empty key, and every
// picture it keeps is a real one inside the assets folder. Read as a
// catalogue fetched from a web server, every record keeps a file key under
// addons/ and picture addresses under the catalogue's folder.

#include <set>

#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_list_reader.h"
#include "fuzz_support.h"

namespace {

const std::string& AssetsFolder() {
    static const std::string folder = [] {
        auto dir = Fuzz::ProcessTempDir() / "assets";
        // A PNG signature and IHDR chunk of a 64x32 picture: all the reader looks at.
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0,    0,   0,   64,  0,    0,    0,    32,   8, 6, 0, 0,  0};
        Fuzz::WriteFile(dir / "pictures" / "icon.png", std::string_view(reinterpret_cast<const char*>(png), sizeof png));
        Fuzz::WriteFile(dir / "pictures" / "broken.png", "not a picture");
        Fuzz::WriteFile(dir / "package" / "addons" / "castle.addonpkg", "add-on");
        // A picture outside the assets folder that no entry may reach.
        Fuzz::WriteFile(Fuzz::ProcessTempDir() / "outside.png",
                        std::string_view(reinterpret_cast<const char*>(png), sizeof png));
        return dir.string();
    }();
    return folder;
}

void CheckPicture(const Engine::SpritePtr& sprite) {
    if (!sprite) return;
    Fuzz::Check(sprite->Texture() != nullptr, "a sprite without a texture");
    const auto& path = sprite->Texture()->assetPath;
    // The one PNG inside the assets folder; the one outside needs "..".
    Fuzz::Check(std::filesystem::path(path).lexically_normal() == "pictures/icon.png",
                "a picture that is not the good one inside the assets: " + path);
    Fuzz::Check(sprite->Texture()->width == 64 && sprite->Texture()->height == 32, "a picture with a wrong size");
}

const std::string BASE = "https://cdn.example/catalogue/";

bool HasUpSegment(const std::string& path) {
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return true;
    return false;
}

void CheckAddress(const std::string& address) {
    Fuzz::Check(address.rfind(BASE, 0) == 0, "a picture address outside the catalogue's folder: " + address);
    Fuzz::Check(!HasUpSegment(address.substr(BASE.size())), "a picture address that climbs: " + address);
}

void CheckFetched(const std::string& text) {
    auto list = AddonDataListReader::ParseFetched(text, BASE, BASE, "fuzz.json");
    if (!list) return;
    Fuzz::Check(!list->Addons().empty(), "a fetched catalogue without entries");
    for (const auto& addon : list->Addons()) {
        Fuzz::Check(addon->Remote() != nullptr, "a fetched record without its remote parts");
        const std::string& key = addon->FileKey();
        Fuzz::Check(key.rfind("addons/", 0) == 0 && !HasUpSegment(key) && key.front() != '/',
                    "a fetched file key outside addons/: " + key);
        if (!addon->Remote()->iconUrl.empty()) CheckAddress(addon->Remote()->iconUrl);
        for (const auto& shot : addon->Remote()->screenshotUrls) CheckAddress(shot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InstallQuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    AddonDataList list = AddonDataListReader::Parse(text, AssetsFolder(), "fuzz.json");

    std::set<std::string> keys;
    for (const auto& addon : list.Addons()) {
        Fuzz::Check(addon != nullptr, "an empty record");
        Fuzz::Check(!addon->Key().empty(), "a record without a key");
        Fuzz::Check(keys.insert(addon->Key()).second, "a repeated key: " + addon->Key());
        CheckPicture(addon->Icon());
        for (const auto& shot : addon->Screenshots()) {
            Fuzz::Check(shot != nullptr, "an empty screenshot");
            CheckPicture(shot);
        }
    }
    CheckFetched(text);
    return 0;
}
