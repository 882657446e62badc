/*
 * Works on the entries of one open folder through system calls relative to its descriptor, so
 * renaming the folder doesn't redirect them. The stored path serves error messages, fault checks
 * and the paths given to file handles. Operations that open or change an entry validate the name,
 * ask for a simulated fault and then make the call, while Look goes straight to the call and
 * answers Missing on failure.
 */
#include "engine/files/directory_handle.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

// A name is one entry: no separator, not "." or "..".
void ValidateName(const std::string& name) {
    // An embedded NUL is refused because c_str() would end there: "a\0b" would act on the entry
    // "a".
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw ArgumentException("'" + name + "' is not the name of one entry of a folder.");
}

}  // namespace

DirectoryHandle::~DirectoryHandle() {
    if (_fd >= 0) ::close(_fd);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _path(std::move(other._path)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        // Without this the folder held so far would leak its descriptor. The source is left at -1,
        // so its destructor closes nothing.
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _path = std::move(other._path);
    }
    return *this;
}

DirectoryHandle DirectoryHandle::Open(const std::string& path) {
    FileSystem::ValidatePath(path);
    CheckFault(FileOperation::OpenRead, "open directory", path);
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved first because lstat may overwrite errno. A plain file also gives ENOTDIR, so lstat
        // is what tells a link from that case.
        int error = errno;
        struct stat info {};
        if ((error == ENOTDIR || error == ELOOP) && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            throw ArgumentException("The folder '" + path + "' is a link, which is not followed (open directory).");
        ThrowFileError(error, "open directory", path);
    }
    return DirectoryHandle(fd, path);
}

std::string DirectoryHandle::PathOf(const std::string& name) const {
    // Adds a separator only when needed: "/data" and "a" give "/data/a", and so do "/data/" and
    // "a".
    if (_path.empty() || _path.back() == '/') return _path + name;
    return _path + "/" + name;
}

FileHandle DirectoryHandle::CreateExclusive(const std::string& name) {
    ValidateName(name);
    const std::string path = PathOf(name);
    CheckFault(FileOperation::OpenWrite, "create", path);
    // O_EXCL makes the check and the creation one step, so two callers can't both create the name.
    // A link there counts as taken, even a dangling one.
    int fd = ::openat(_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return FileHandle(fd, path);
    if (errno == EEXIST) return {};
    ThrowFileError(errno, "create", path);
}

FileHandle DirectoryHandle::OpenExisting(const std::string& name) {
    ValidateName(name);
    const std::string path = PathOf(name);
    CheckFault(FileOperation::OpenRead, "open", path);
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO.
    int fd = ::openat(_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowFileError(errno, "open", path);
    return FileHandle(fd, path);
}

DirectoryHandle::Entry DirectoryHandle::Look(const std::string& name) const {
    struct stat info {};
    if (_fd < 0 || ::fstatat(_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};
    Entry entry;
    entry.identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    entry.kind = S_ISREG(info.st_mode)   ? EntryKind::RegularFile
                 : S_ISDIR(info.st_mode) ? EntryKind::Directory
                 : S_ISLNK(info.st_mode) ? EntryKind::Link
                                         : EntryKind::Other;
    return entry;
}

bool DirectoryHandle::MoveIfAbsent(const std::string& from, const std::string& to) {
    ValidateName(from);
    ValidateName(to);
    CheckFault(FileOperation::Move, "move", PathOf(to));
    // The kernel checks and renames in one step; looking at `to` separately would leave a gap in
    // which another process could create it and lose its file.
    if (::renameat2(_fd, from.c_str(), _fd, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    int error = errno;
    if (error == EEXIST) return false;
    if (error == EINVAL || error == ENOSYS) {
        // A file system without no-replace renames: a hard link refuses to
        // replace too, then the old name goes.
        if (::linkat(_fd, from.c_str(), _fd, to.c_str(), 0) != 0) {
            if (errno == EEXIST) return false;
            ThrowFileError(errno, "move", PathOf(to));
        }
        ::unlinkat(_fd, from.c_str(), 0);
        return true;
    }
    // ENOENT is reported against `from`, the entry expected to exist; other failures name `to`.
    ThrowFileError(error, "move", PathOf(error == ENOENT ? from : to));
}

void DirectoryHandle::Delete(const std::string& name) {
    ValidateName(name);
    const std::string path = PathOf(name);
    CheckFault(FileOperation::Delete, "delete", path);
    if (::unlinkat(_fd, name.c_str(), 0) != 0 && errno != ENOENT) ThrowFileError(errno, "delete", path);
}

void DirectoryHandle::Sync() {
    CheckFault(FileOperation::Sync, "flush", _path);
    // EINVAL is let through because fsync gives it for a descriptor that doesn't support syncing.
    if (::fsync(_fd) != 0 && errno != EINVAL) ThrowFileError(errno, "flush", _path);
}

}  // namespace Engine
