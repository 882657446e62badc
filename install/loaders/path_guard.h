#pragma once

#include <string>

namespace Scripts::FileLoaders {

// Keeps the loaders inside their folders.
class PathGuard {
public:
    // True when `fileKey`, read as written, names a file below a folder: not
    // empty, not absolute, no NUL, no ".." segment, not the folder itself.
    static bool IsSafeFileKey(const std::string& fileKey);
    // True when `fileKey` is safe and names a file inside `folder`, not led
    // out through a symbolic link that already exists under the folder.
    static bool IsContainedFileKey(const std::string& fileKey, const std::string& folder);
};

}  // namespace Scripts::FileLoaders
