#pragma once

#include <optional>
#include <string>

#include "catalogue/addon_data_list.h"

// Reads the catalogue file: a JSON object whose "addons" array holds, in list
// order, one object per add-on:
//   {"key": "Castle", "versions": "1.19\n1.20", "icon": "icons/castle.png",
//    "screenshots": ["screenshots/castle_1.png", ...],
//    "fileKey": "addons/castle.addonpkg", "sha256": "<64 lowercase hex digits>"}
// Picture paths are relative to the catalogue file's folder and must stay
// inside it. A catalogue fetched from a web server has the same format; its
// picture paths are addresses relative to the catalogue's folder address,
// its file keys must lie under addons/ (an entry whose key does not is
// skipped), and an entry may carry "name" and "description" objects of texts
// by locale code ({"en": "...", "ru": "..."}).
// Nothing here throws: a missing or malformed file gives one error line and an
// empty catalogue; a bad entry, a repeated key or a missing picture gives one
// error line each and the rest of the catalogue is kept. "sha256" is
// optional; a malformed one gives one error line and the entry has none.
class AddonDataListReader {
public:
    static constexpr const char* DEFAULT_FILE = "catalogue/addons.json";

    // Reads `assetsPath`/`catalogueFile`.
    static AddonDataList Read(const std::string& assetsPath, const std::string& catalogueFile = DEFAULT_FILE);
    // The same for text already read; `source` names it in log lines, and
    // picture paths are relative to `folderInAssets` of the assets folder.
    static AddonDataList Parse(const std::string& text, const std::string& assetsPath, const std::string& source,
                               const std::string& folderInAssets = "");
    // A catalogue fetched from `baseUrl` (a folder address ending in '/'),
    // whose add-on files are read from `packageFolder`. Nothing (one error
    // line) when the text is not JSON, has no "addons" list, or leaves no
    // entry: the caller then keeps the catalogue it has.
    static std::optional<AddonDataList> ParseFetched(const std::string& text, const std::string& baseUrl,
                                                     const std::string& packageFolder, const std::string& source);
};
