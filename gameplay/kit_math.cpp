/*
 * Holds the kit's vector and text helpers that are not inline.
 */
#include "gameplay/kit_math.h"

#include <fmt/format.h>

namespace KitMath {

Engine::Vector3 UnitOrZero(Engine::Vector3 v) {
    float length = v.Length();
    // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); the test avoids dividing by a length of
    // zero.
    return length > 0.00001f ? v / length : Engine::Vector3{};
}

std::string FormatFloat(float value) { return fmt::format("{}", value); }

}  // namespace KitMath
