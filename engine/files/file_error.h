#pragma once

#include <string>

#include "engine/io/exceptions.h"

namespace Engine {

// A file-system failure that has no kind of its own (the device is full, the
// path is in use, a read failed). Its kind in the log is "error".
class IOException : public Exception {
public:
    using Exception::Exception;
};

// The text every out-of-space failure carries, so callers can recognise it.
inline constexpr const char* DISK_FULL_TEXT = "Disk full.";

// Throws the error of the file layer's kind for `errorNumber` (an errno value)
// met while doing `action` on `path`:
//   ENOENT, ENOTDIR               -> FileNotFoundException
//   EINVAL, ENAMETOOLONG, ELOOP   -> ArgumentException
//   EACCES, EPERM, EROFS          -> UnauthorizedAccessException
//   ENOSPC, EDQUOT                -> IOException whose message holds "Disk full."
//   anything else                 -> IOException
[[noreturn]] void ThrowFileError(int errorNumber, const std::string& action, const std::string& path);

}  // namespace Engine
