#include "engine/io/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr int CREATE_ATTEMPTS = 3;

bool SameFile(int fd, const std::string& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Removes what stands at `temporary` unless a running write holds it: a link
// goes itself, never what it points to.
bool RemoveLeftover(const std::string& temporary) {
    int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return ::unlink(temporary.c_str()) == 0 || errno == ENOENT;
        return errno == ENOENT;
    }
    bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && (::unlink(temporary.c_str()) == 0 || errno == ENOENT);
    ::close(fd);
    return removed;
}

// A fresh, locked file at `temporary`, or -1.
int CreateLocked(const std::string& temporary) {
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno != EEXIST || !RemoveLeftover(temporary)) return -1;
            continue;
        }
        // Another process may have removed it as a leftover before the lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, temporary)) return fd;
        ::close(fd);
    }
    return -1;
}

bool WriteAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
    auto fail = [error](int cause) {
        if (error) *error = std::strerror(cause != 0 ? cause : EIO);
        return false;
    };
    std::filesystem::path target(path);
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string temporary = path + ".writing";
    int fd = CreateLocked(temporary);
    if (fd < 0) return fail(errno);
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Renamed while still locked, so that no one takes it for a leftover.
    ok = ok && SameFile(fd, temporary) && ::rename(temporary.c_str(), path.c_str()) == 0;
    const int cause = ok ? 0 : errno;
    if (!ok && SameFile(fd, temporary)) ::unlink(temporary.c_str());
    ::close(fd);
    if (!ok) return fail(cause);
    // The rename itself survives a power loss once the folder is flushed.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace Engine
