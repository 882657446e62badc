/*
 * Vets file keys in two stages: a purely textual check of the key, then one against the disk that
 * resolves symbolic links and compares the result with the folder.
 */
#include "install/loaders/path_guard.h"

#include <algorithm>
#include <filesystem>
#include <system_error>


namespace Scripts::FileLoaders {
namespace {

// Compares whole segments between slashes: "a/../b" is caught, "a..b" passes.
bool HasParentSegment(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool PathGuard::IsSafeFileKey(const std::string& fileKey) {
    if (fileKey.empty() || fileKey.front() == '/' || fileKey.find('\0') != std::string::npos) return false;
    if (HasParentSegment(fileKey)) return false;
    // "a/." normalises to "a/" and "./" to ".", so both are refused as naming a folder.
    std::filesystem::path relative = std::filesystem::path(fileKey).lexically_normal();
    return !relative.empty() && relative != "." && relative.native().back() != '/';
}

bool PathGuard::IsContainedFileKey(const std::string& fileKey, const std::string& folder) {
    if (folder.empty() || !IsSafeFileKey(fileKey)) return false;
    namespace fs = std::filesystem;
    fs::path relative = fs::path(fileKey).lexically_normal();
    // Symbolic links that exist now must not lead out of the folder.
    std::error_code error;
    fs::path root = fs::weakly_canonical(folder, error);
    if (error) return false;
    // A trailing slash would leave an empty last component that matches no file name.
    if (!root.has_filename()) root = root.parent_path();
    fs::path resolved = fs::weakly_canonical(fs::path(folder) / relative, error);
    if (error) return false;
    // Compared by component, so "/data2/x" is not inside "/data"; the folder itself fails the last
    // test.
    auto [rootEnd, resolvedAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end() && resolvedAt != resolved.end();
}

}  // namespace Scripts::FileLoaders
