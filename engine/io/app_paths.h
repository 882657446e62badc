#pragma once

#include <string>

namespace Engine {

// Where the application keeps and finds its files. Tests and the command line
// point these elsewhere; nothing here reads the user's folders by itself.
struct AppPaths {
    std::string persistentDataFolder;  // writable: preferences, copied add-ons
    // The read-only package data folder: a local folder, or an http or https
    // address of a folder on a web server.
    std::string streamingAssetsPath;
    std::string assetsPath;          // catalogue, tables, pictures, sounds
    std::string identifier = "com.addoncatalogue.app";
};

// Joins two path parts with one '/', as the platform's path combine does.
std::string CombinePath(const std::string& left, const std::string& right);

// True for an http or https address (the scheme in any case).
bool IsWebAddress(const std::string& path);
// True for an http or https address with a host and neither a query nor a
// fragment, so that a file key can be appended to it as a path.
bool IsWebFolderAddress(const std::string& address);
// Where a file of the package data folder is read from: for a web address the
// key appended with every segment percent-encoded (so '?', '#' and '%' in a
// key are data, never syntax); otherwise the two joined as paths.
std::string StreamingAssetAddress(const std::string& streamingAssetsPath, const std::string& fileKey);

}  // namespace Engine
