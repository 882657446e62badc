#pragma once

#include <string>

#include "engine/files/file_handle.h"

namespace Engine {

// An open folder, owned: closed when the handle goes. Names given to it are
// single entries of this very folder, resolved in it whatever happens to its
// path meanwhile, and a link at such a name is never followed. Raises the
// file layer's error kinds (file_error.h) and asks the FileFaults seam before
// each operation (with the entry's full path). One thread at a time.
class DirectoryHandle {
public:
    enum class EntryKind { Missing, RegularFile, Directory, Link, Other };
    struct Entry {
        EntryKind kind = EntryKind::Missing;
        FileIdentity identity;
    };

    DirectoryHandle() = default;
    ~DirectoryHandle();
    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;

    // Opens the folder at `path`; a link in its last part is refused with an
    // ArgumentException.
    static DirectoryHandle Open(const std::string& path);

    bool IsOpen() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }
    // The folder's path joined with `name`.
    std::string PathOf(const std::string& name) const;

    // Creates the file `name` for writing only if nothing at all stands
    // there; answers a handle that is not open when the name is taken.
    FileHandle CreateExclusive(const std::string& name);
    // Opens the existing file `name` for reading.
    FileHandle OpenExisting(const std::string& name);
    // What stands at `name`, links not followed. Never fails: an entry that
    // cannot be looked at reads as Missing.
    Entry Look(const std::string& name) const;
    // Renames `from` to `to` unless something already stands at `to`, in
    // which case nothing changes and the answer is false.
    bool MoveIfAbsent(const std::string& from, const std::string& to);
    // Deletes the entry `name` (a link itself, never what it points to); a
    // missing entry is not an error.
    void Delete(const std::string& name);
    // Flushes the folder's entries to the device, so that a rename in it
    // survives a power loss.
    void Sync();

private:
    DirectoryHandle(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}

    int _fd = -1;
    std::string _path;
};

}  // namespace Engine
