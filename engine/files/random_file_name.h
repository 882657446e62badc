#pragma once

#include <string>

namespace Engine {

// A fresh file name of the shape "abcdefgh.ijk" (lower-case letters and
// digits) from the system's randomness, so that no seed, run or other process
// can foresee it. Safe to call from any thread.
std::string SystemRandomFileName();

}  // namespace Engine
