#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"

namespace CatalogueTest {

// Writes the header of a PNG file (signature and IHDR): enough for readers of
// the picture's size, which never decode the pixels.
void WritePngHeader(const std::string& path, int width, int height);

// A record with sprites of the given pixel widths (height 449) and no files.
std::shared_ptr<const AddonData> MakeAddon(const std::string& key, const std::string& versions = "",
                                           const std::vector<int>& screenshotWidths = {});

// A catalogue of `count` records keyed Addon1, Addon2, ...
std::shared_ptr<AddonDataList> MakeCatalogue(int count);

}  // namespace CatalogueTest
