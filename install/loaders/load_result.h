#pragma once

#include <cstdint>

namespace Scripts::FileLoaders {

// The outcome of a load, as every loader reports it.
enum class LoadResult : int32_t {
    InProgress = 0,       // already loading; nothing new was started
    Success = 1,          // the target file is in place
    Cancel = 2,           // cancelled by the token, or the request was aborted
    DiskIsFull = 3,       // the device storage is full
    NoAccess = 4,         // the file system refused access
    InternalError = 5,    // missing source, bad argument or path, secure connection, bad gateway
    ConnectionError = 6,  // the transfer failed at the network level
    UnknownError = 7,     // anything else
};

// The enumeration name ("ConnectionError").
const char* LoadResultName(LoadResult result);

}  // namespace Scripts::FileLoaders
