#pragma once

#include <string>

namespace Engine {
struct AppPaths;
}

// Whether an add-on counts as installed: a copy of its file exists in the
// data folder. The file is not read (nor its checksum tested): what exists
// is installed. A file key that would leave the data folder never is.
class InstalledCopies {
public:
    InstalledCopies() = delete;

    static bool IsInstalled(const Engine::AppPaths& paths, const std::string& fileKey);
    // Where the add-on's copy is (or would be).
    static std::string CopyPath(const Engine::AppPaths& paths, const std::string& fileKey);
};
