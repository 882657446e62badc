#pragma once

#include <string>

#include "catalogue/addon_data_list.h"

// Reads the catalogue file: a JSON object whose "addons" array holds, in list
// order, one object per add-on:
//   {"key": "Castle", "versions": "1.19\n1.20", "icon": "catalogue/icons/castle.png",
//    "screenshots": ["catalogue/screenshots/castle_1.png", ...],
//    "fileKey": "addons/castle.addonpkg", "sha256": "<64 lowercase hex digits>"}
// Picture paths are relative to the assets folder and must stay inside it.
// Nothing here throws: a missing or malformed file gives one error line and an
// empty catalogue; a bad entry, a repeated key or a missing picture gives one
// error line each and the rest of the catalogue is kept. "sha256" is
// optional; a malformed one gives one error line and the entry has none.
class AddonDataListReader {
public:
    static constexpr const char* DEFAULT_FILE = "catalogue/addons.json";

    // Reads `assetsPath`/`catalogueFile`.
    static AddonDataList Read(const std::string& assetsPath, const std::string& catalogueFile = DEFAULT_FILE);
    // The same for text already read; `source` names it in log lines.
    static AddonDataList Parse(const std::string& text, const std::string& assetsPath, const std::string& source);
};
