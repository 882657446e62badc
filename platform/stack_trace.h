#pragma once

#include <string>

namespace Platform {

// The calling thread's stack at this call, innermost frame first, one line a
// frame: the function's name where the executable exports it (it is linked
// with its symbols exported for this), else the raw frame. `skip` leaves out
// that many frames above the caller.
std::string CurrentStackTrace(int skip = 0);

}  // namespace Platform
