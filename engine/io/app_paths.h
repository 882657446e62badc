#pragma once

#include <string>

namespace Engine {

// Where the application keeps and finds its files. Tests and the command line
// point these elsewhere; nothing here reads the user's folders by itself.
struct AppPaths {
    std::string persistentDataFolder;  // writable: preferences, copied add-ons
    std::string streamingAssetsPath; // read-only package data folder
    std::string assetsPath;          // catalogue, tables, pictures, sounds
    std::string identifier = "com.addoncatalogue.app";
};

// Joins two path parts with one '/', as the platform's path combine does.
std::string CombinePath(const std::string& left, const std::string& right);

}  // namespace Engine
