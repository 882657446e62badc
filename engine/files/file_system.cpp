/*
 * Runs path-based file operations straight on POSIX calls. Delete, CreateDirectory and
 * MoveIfAbsent share one order: ValidatePath, then the fault hook, then the system call, whose
 * errno goes to ThrowFileError unless the case is an expected one. The queries Exists and
 * IsRegularFile stay outside that and answer false on failure. No state is kept between calls.
 */
#include "engine/files/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"

namespace Engine {
namespace {

void CheckFault(FileOperation operation, const std::string& action, const std::string& path) {
    if (int error = FileFaults::Check(operation, path)) ThrowFileError(error, action, path);
}

}  // namespace

void FileSystem::ValidatePath(const std::string& path) {
    if (path.empty()) throw ArgumentException("The path is empty.");
    // c_str() ends at the first NUL, so the system would act on a shorter path than the one given.
    if (path.find('\0') != std::string::npos) throw ArgumentException("The path holds a NUL character.");
}

bool FileSystem::Exists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat info {};
    // stat follows links: a link to a file counts, a dangling one does not.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FileSystem::IsRegularFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void FileSystem::Delete(const std::string& path) {
    ValidatePath(path);
    CheckFault(FileOperation::Delete, "delete", path);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, "delete", path);
}

void FileSystem::CreateDirectory(const std::string& path) {
    ValidatePath(path);
    CheckFault(FileOperation::CreateDirectory, "create directory", path);
    // Each prefix that ends before a separator, then the whole path.
    for (size_t end = 1; end <= path.size(); ++end) {
        // For "/a/b" this tries "/a" and then "/a/b"; starting at 1 keeps out the empty prefix
        // before a leading separator.
        if (end < path.size() && path[end] != '/') continue;
        std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0755) == 0) continue;
        int error = errno;
        struct stat info {};
        // EEXIST is fine when a directory stands there, also one made by another process meanwhile
        // or reached through a link.
        if (error == EEXIST && ::stat(part.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            throw IOException("The path '" + part + "' is a file, not a directory (create directory).");
        }
        ThrowFileError(error, "create directory", part);
    }
}

// A move between file systems raises an IOException; nothing is copied.
bool FileSystem::MoveIfAbsent(const std::string& from, const std::string& to) {
    ValidatePath(from);
    ValidatePath(to);
    CheckFault(FileOperation::Move, "move", to);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    int error = errno;
    if (error == EEXIST) return false;
    if (error == EINVAL || error == ENOSYS) {
        // A file system without no-replace renames: a hard link refuses to
        // replace too, then the old name goes.
        if (::link(from.c_str(), to.c_str()) != 0) {
            if (errno == EEXIST) return false;
            ThrowFileError(errno, "move", to);
        }
        ::unlink(from.c_str());
        return true;
    }
    ThrowFileError(error, "move", error == ENOENT ? from : to);
}

// Works on the text alone: "a/b" gives "a", "/a" gives "/", "a/b/" gives "a/b".
std::string FileSystem::DirectoryName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace Engine
