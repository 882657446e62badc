#pragma once

#include <string>

namespace Engine {

// The file operations the engine and features use. Failures are raised with
// the kinds of ThrowFileError (file_error.h); every operation that can fail
// asks the FileFaults seam first. Safe to call from any thread.
class FileSystem {
public:
    // True when a file (not a directory) stands at `path`. Never fails: a bad
    // path reads as absent.
    static bool Exists(const std::string& path);
    // True when a regular file stands at `path` itself (a link is not
    // followed, so a link reads as no file). Never fails.
    static bool IsRegularFile(const std::string& path);
    // Deletes the file at `path`; a missing file is not an error.
    static void Delete(const std::string& path);
    // Creates the directory and any missing parents; an existing one is fine.
    static void CreateDirectory(const std::string& path);
    // Renames `from` to `to` unless something already stands at `to`, in
    // which case nothing changes and the answer is false. Atomic: a file that
    // appears at `to` meanwhile is never replaced.
    static bool MoveIfAbsent(const std::string& from, const std::string& to);
    // The directory part of `path` ("" when it has none).
    static std::string DirectoryName(const std::string& path);
    // Raises an ArgumentException for a path that no operation accepts
    // (empty, or holding a NUL character).
    static void ValidatePath(const std::string& path);
};

}  // namespace Engine
