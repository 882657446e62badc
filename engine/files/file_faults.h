#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The operations of the file layer that can fail.
// Sync is a flush to the device, of a file or (with a folder's path) of a
// folder's entries.
enum class FileOperation { Delete, CreateDirectory, Move, OpenRead, OpenWrite, Read, Write, Close, Sync };

// A test seam: a hook asked before every file operation whether it should
// fail. The hook answers an errno value (0 lets the operation run), and the
// operation then fails exactly as it would on a real error with that number.
// The hook may be called from the web request's worker thread; setting and
// clearing it while transfers run is safe, and a call in progress keeps the
// hook it started with.
class FileFaults {
public:
    using Hook = std::function<int(FileOperation operation, const std::string& path)>;

    static void SetHook(Hook hook);
    static void Clear();
    // The errno value the current hook asks for, or 0.
    static int Check(FileOperation operation, const std::string& path);
};

// Installs a hook for the scope.
class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFaults::Hook hook) { FileFaults::SetHook(std::move(hook)); }
    // Fails the `skip`+1-th and every later `operation` with `errorNumber`.
    ScopedFileFault(FileOperation operation, int errorNumber, int skip = 0);
    ~ScopedFileFault() { FileFaults::Clear(); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

}  // namespace Engine
