/*
 * Turns an errno value into one of the engine's exception types, with a message that holds the
 * quoted path and the action under way.
 */
#include "engine/files/file_error.h"

#include <cerrno>
#include <cstring>

namespace Engine {

void ThrowFileError(int errorNumber, const std::string& action, const std::string& path) {
    const std::string quoted = "'" + path + "'";
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            throw FileNotFoundException("Could not find a part of the path " + quoted + " (" + action + ").");
        case EINVAL:
        case ENAMETOOLONG:
        case ELOOP:
            // strerror gets the number passed in, since errno itself may have changed by now.
            throw ArgumentException("Invalid path " + quoted + " (" + action + "): " + std::strerror(errorNumber));
        case EACCES:
        case EPERM:
        case EROFS:
            throw UnauthorizedAccessException("Access to the path " + quoted + " is denied (" + action + ").");
        case ENOSPC:
        case EDQUOT:
            // A failed write to /a reads "Disk full. Path: '/a' (write)."
            throw IOException(std::string(DISK_FULL_TEXT) + " Path: " + quoted + " (" + action + ").");
        default:
            throw IOException(std::string(std::strerror(errorNumber)) + ": " + quoted + " (" + action + ").");
    }
}

}  // namespace Engine
