#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

// Arithmetic and formatting shared by the gameplay kit.
namespace KitMath {

// 32-bit signed sums that wrap around on overflow instead of clamping.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The unit vector along v, or zero when v is 0.00001 long or shorter.
Engine::Vector3 UnitOrZero(Engine::Vector3 v);

// The shortest decimal text that reads back as the same float: 5 -> "5", 2.5 -> "2.5".
std::string FormatFloat(float value);

}  // namespace KitMath
