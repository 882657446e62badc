/*
 * Keeps one path string for the process, created on first use; readers get a reference that
 * follows later changes, not a copy.
 */
#include "catalogue/current_addon_path_to_file_container.h"

namespace {
std::string& StoredPath() {
    static std::string path;
    return path;
}
}  // namespace

const std::string& CurrentAddonPathToFileContainer::PathToFile() { return StoredPath(); }

void CurrentAddonPathToFileContainer::SetPathToFile(const std::string& path) {
    if (!path.empty()) StoredPath() = path;
}

void CurrentAddonPathToFileContainer::Clear() { StoredPath().clear(); }
