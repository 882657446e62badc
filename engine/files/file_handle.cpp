/*
 * Owns a POSIX descriptor and wraps the system calls on it, turning failures into the file layer's
 * exceptions. OpenRead and Create check the path, ask the fault hook, then open; the handle they
 * return closes the descriptor in its destructor or, with errors reported, in Close. CopyFrom is
 * the bulk path: it tries an in-kernel copy and, once that is refused, stays with a memory buffer
 * from then on. CopyFrom and Sync keep _failedOnWrite up to date while they run, so the value left
 * behind by an exception tells which side failed.
 */
#include "engine/files/file_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/files/file_system.h"

namespace Engine {
namespace {

void CheckFault(FileOperation operation, const char* action, const std::string& path) {
    if (int error = FileFaults::Check(operation, path)) ThrowFileError(error, action, path);
}

constexpr size_t BUFFER_SIZE = 1 << 20;

}  // namespace

FileHandle::~FileHandle() {
    // A close error is dropped here, as a destructor must not throw; Close reports it.
    if (_fd >= 0) ::close(_fd);
}

// The source is left with -1, so that only one handle closes the descriptor.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _path(std::move(other._path)),
      _kernelCopy(other._kernelCopy),
      _failedOnWrite(other._failedOnWrite) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _path = std::move(other._path);
        _kernelCopy = other._kernelCopy;
        _failedOnWrite = other._failedOnWrite;
    }
    return *this;
}

FileHandle FileHandle::OpenRead(const std::string& path) {
    FileSystem::ValidatePath(path);
    CheckFault(FileOperation::OpenRead, "open", path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFileError(errno, "open", path);
    struct stat info {};
    // open accepts a directory for reading, so it is caught here; no handle owns fd yet, hence the
    // explicit close.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw UnauthorizedAccessException("Access to the path '" + path + "' is denied (it is a directory).");
    }
    return FileHandle(fd, path);
}

FileHandle FileHandle::Create(const std::string& path) {
    FileSystem::ValidatePath(path);
    CheckFault(FileOperation::OpenWrite, "create", path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int error = errno;
        if (error == EISDIR) throw UnauthorizedAccessException("Access to the path '" + path + "' is denied (it is a directory).");
        ThrowFileError(error, "create", path);
    }
    return FileHandle(fd, path);
}

int64_t FileHandle::Size() const {
    struct stat info {};
    if (_fd < 0 || ::fstat(_fd, &info) != 0) return -1;
    return info.st_size;
}

size_t FileHandle::Read(char* buffer, size_t size) {
    CheckFault(FileOperation::Read, "read", _path);
    for (;;) {
        ssize_t n = ::read(_fd, buffer, size);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) ThrowFileError(errno, "read", _path);
    }
}

void FileHandle::Write(const char* buffer, size_t size) {
    CheckFault(FileOperation::Write, "write", _path);
    while (size > 0) {
        // May take fewer bytes than asked: with 10 to write and 4 taken, the loop goes on with the
        // last 6.
        ssize_t n = ::write(_fd, buffer, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno, "write", _path);
        }
        buffer += n;
        size -= static_cast<size_t>(n);
    }
}

size_t FileHandle::CopyFrom(FileHandle& source, size_t maxBytes) {
    _failedOnWrite = false;
    if (!_kernelCopy) return CopyThroughBuffer(source, maxBytes);
    CheckFault(FileOperation::Read, "read", source._path);
    // True just for this check: when it throws, the flag stays set and blames the target.
    _failedOnWrite = true;
    CheckFault(FileOperation::Write, "write", _path);
    _failedOnWrite = false;
    for (;;) {
        // Null offsets use and advance both descriptors' own positions, so a later switch to the
        // buffer goes on from the same place.
        ssize_t n = ::copy_file_range(source._fd, nullptr, _fd, nullptr, maxBytes, 0);
        if (n >= 0) return static_cast<size_t>(n);
        int error = errno;
        if (error == EINTR) continue;
        if (error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF) {
            // Not across these two files: copy through memory from now on.
            _kernelCopy = false;
            return CopyThroughBuffer(source, maxBytes);
        }
        if (error == ENOSPC || error == EDQUOT || error == EROFS || error == EFBIG) {
            _failedOnWrite = true;
            ThrowFileError(error, "write", _path);
        }
        ThrowFileError(error, "read", source._path);
    }
}

size_t FileHandle::CopyThroughBuffer(FileHandle& source, size_t maxBytes) {
    thread_local std::unique_ptr<char[]> buffer(new char[BUFFER_SIZE]);
    // One call moves at most 1 MiB (1 << 20 bytes): asked for 5 MiB, it returns 1048576 or less,
    // so callers repeat until 0.
    size_t n = source.Read(buffer.get(), maxBytes < BUFFER_SIZE ? maxBytes : BUFFER_SIZE);
    _failedOnWrite = true;
    if (n > 0) Write(buffer.get(), n);
    _failedOnWrite = false;
    return n;
}

void FileHandle::Sync() {
    _failedOnWrite = true;
    CheckFault(FileOperation::Sync, "flush", _path);
    if (::fsync(_fd) != 0) ThrowFileError(errno, "flush", _path);
    _failedOnWrite = false;
}

bool FileHandle::TryLock() {
    for (;;) {
        if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EWOULDBLOCK) return false;
        if (errno != EINTR) ThrowFileError(errno, "lock", _path);
    }
}

FileIdentity FileHandle::Identity() const {
    struct stat info {};
    if (_fd < 0 || ::fstat(_fd, &info) != 0) return {};
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

void FileHandle::Truncate() {
    CheckFault(FileOperation::Write, "truncate", _path);
    if (::ftruncate(_fd, 0) != 0) ThrowFileError(errno, "truncate", _path);
    // ftruncate leaves the position alone: after 100 bytes written, the next write would land at
    // offset 100 behind a gap of zeros.
    if (::lseek(_fd, 0, SEEK_SET) < 0) ThrowFileError(errno, "seek", _path);
}

void FileHandle::Close() {
    if (_fd < 0) return;
    // Cleared before anything can throw, so neither the destructor nor a second Close touches the
    // number again, which the system may have given to another file.
    int fd = std::exchange(_fd, -1);
    if (int error = FileFaults::Check(FileOperation::Close, _path)) {
        ::close(fd);
        ThrowFileError(error, "close", _path);
    }
    // Linux frees the descriptor even on EINTR, so that counts as closed and is not retried.
    if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, "close", _path);
}

}  // namespace Engine
