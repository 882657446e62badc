#include "catalogue/installed_copies.h"

#include <filesystem>
#include <system_error>

#include "engine/io/app_paths.h"
#include "install/loaders/path_guard.h"

bool InstalledCopies::IsInstalled(const Engine::AppPaths& paths, const std::string& fileKey) {
    if (fileKey.empty() || fileKey.front() == '/') return false;
    // One status read for the common case of no copy; the containment check
    // (which resolves links) only for a file that is there.
    std::error_code error;
    if (!std::filesystem::is_regular_file(CopyPath(paths, fileKey), error)) return false;
    return Scripts::FileLoaders::PathGuard::IsContainedFileKey(fileKey, paths.persistentDataFolder);
}

std::string InstalledCopies::CopyPath(const Engine::AppPaths& paths, const std::string& fileKey) {
    return Engine::CombinePath(paths.persistentDataFolder, fileKey);
}
