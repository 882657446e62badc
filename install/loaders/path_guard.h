#pragma once

#include <string>

namespace Scripts::FileLoaders {

// Keeps the loaders inside their folders.
class PathGuard {
public:
    // True when `fileKey` names a file inside `folder`: not empty, not
    // absolute, no NUL, no ".." segment, not the folder itself, and not led
    // out through a symbolic link that already exists under the folder.
    static bool IsContainedFileKey(const std::string& fileKey, const std::string& folder);
    // Raises an ArgumentException for an empty path or one with a ".." segment.
    static void RefuseEscapingPath(const std::string& path);
};

}  // namespace Scripts::FileLoaders
