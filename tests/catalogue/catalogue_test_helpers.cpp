/*
 * Builds the test data that the catalogue tests share: small PNG headers on disk, and add-on
 * records and catalogues in memory. MakeCatalogue() makes its records through MakeAddon(), so both
 * follow the same naming of keys, pictures and files.
 */
#include "tests/catalogue/catalogue_test_helpers.h"

#include <filesystem>
#include <fstream>

namespace CatalogueTest {

namespace {
// Writes the highest byte first, as PNG requires: 812 is 0x32C and becomes 00 00 03 2C.
void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}
}  // namespace

void WritePngHeader(const std::string& path, int width, int height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The length of the IHDR data: four bytes each for width and height, plus the five below.
    PutBigEndian(bytes, 13);
    bytes += "IHDR";
    PutBigEndian(bytes, static_cast<uint32_t>(width));
    PutBigEndian(bytes, static_cast<uint32_t>(height));
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after two.
    bytes += std::string("\x08\x02\x00\x00\x00", 5);
    PutBigEndian(bytes, 0);  // CRC, not checked by size readers
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::shared_ptr<const AddonData> MakeAddon(const std::string& key, const std::string& versions,
                                           const std::vector<int>& screenshotWidths) {
    std::vector<Engine::SpritePtr> shots;
    // Pictures are numbered from 1, so the first one for Castle is "Castle_1.png". No widths means
    // no screenshots.
    for (size_t i = 0; i < screenshotWidths.size(); ++i)
        shots.push_back(Engine::Sprite::FromPicture("catalogue/screenshots/" + key + "_" + std::to_string(i + 1) + ".png",
                                                    screenshotWidths[i], 449));
    return std::make_shared<AddonData>(key, versions,
                                       Engine::Sprite::FromPicture("catalogue/icons/" + key + ".png", 128, 128),
                                       std::move(shots), "addons/" + key + ".addonpkg");
}

std::shared_ptr<AddonDataList> MakeCatalogue(int count) {
    std::vector<std::shared_ptr<const AddonData>> addons;
    // Two screenshots for each record, one 812 and one 300 pixels wide.
    for (int i = 1; i <= count; ++i) addons.push_back(MakeAddon("Addon" + std::to_string(i), "", {812, 300}));
    return std::make_shared<AddonDataList>(std::move(addons));
}

}  // namespace CatalogueTest
