#include "install/loaders/path_guard.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/io/exceptions.h"

namespace Scripts::FileLoaders {
namespace {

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

bool PathGuard::IsContainedFileKey(const std::string& fileKey, const std::string& folder) {
    if (fileKey.empty() || folder.empty()) return false;
    if (fileKey.front() == '/' || fileKey.find('\0') != std::string::npos) return false;
    if (HasParentSegment(fileKey)) return false;
    namespace fs = std::filesystem;
    fs::path relative = fs::path(fileKey).lexically_normal();
    if (relative.empty() || relative == "." || relative.native().back() == '/') return false;
    // Symbolic links that exist now must not lead out of the folder.
    std::error_code error;
    fs::path root = fs::weakly_canonical(folder, error);
    if (error) return false;
    if (!root.has_filename()) root = root.parent_path();
    fs::path resolved = fs::weakly_canonical(fs::path(folder) / relative, error);
    if (error) return false;
    auto [rootEnd, resolvedAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end() && resolvedAt != resolved.end();
}

void PathGuard::RefuseEscapingPath(const std::string& path) {
    if (path.empty()) throw Engine::ArgumentException("The path is empty.");
    if (HasParentSegment(path))
        throw Engine::ArgumentException("The path '" + path + "' leaves its folder through '..'.");
}

}  // namespace Scripts::FileLoaders
