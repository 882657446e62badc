#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

class DirectoryHandle;

// Which file an entry or a handle is: equal identities are one file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// An open file, owned: closed when the handle goes. Raises the file layer's
// error kinds (file_error.h) and asks the FileFaults seam before each
// operation. One thread at a time.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    static FileHandle OpenRead(const std::string& path);
    // Creates the file, or empties an existing one, for writing. A link at
    // the path is never followed (an ArgumentException).
    static FileHandle Create(const std::string& path);

    bool IsOpen() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }
    int64_t Size() const;

    // Up to `size` bytes; 0 at the end of the file.
    size_t Read(char* buffer, size_t size);
    // All `size` bytes, or an error.
    void Write(const char* buffer, size_t size);
    // Moves up to `maxBytes` from the source's position to this file's end
    // inside the kernel (no copy through user memory where the system allows
    // it); 0 at the end of the source.
    size_t CopyFrom(FileHandle& source, size_t maxBytes);
    // Whether the last CopyFrom failure was on this (the written) side,
    // rather than on the source.
    bool FailedOnWrite() const { return _failedOnWrite; }
    // Flushes the file's data to the device (a failure counts as a write
    // failure).
    void Sync();
    // Takes an exclusive advisory lock without waiting: true when taken,
    // false when another open file holds it. The lock goes with the handle.
    bool TryLock();
    FileIdentity Identity() const;
    // Empties the file; the next write goes to its start.
    void Truncate();
    // Closes and reports a failed close (a late write error).
    void Close();

private:
    friend class DirectoryHandle;
    FileHandle(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
    size_t CopyThroughBuffer(FileHandle& source, size_t maxBytes);

    int _fd = -1;
    std::string _path;
    bool _kernelCopy = true;
    bool _failedOnWrite = false;
};

}  // namespace Engine
