#pragma once

#include <cstdint>

namespace Engine {

// The per-frame hooks of a component that the world calls: a component
// receives only those it has opted in to (see Component).
enum class FrameHooks : uint8_t { None = 0, Update = 1, LateUpdate = 2 };

constexpr FrameHooks operator|(FrameHooks a, FrameHooks b) {
    return static_cast<FrameHooks>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr FrameHooks operator&(FrameHooks a, FrameHooks b) {
    return static_cast<FrameHooks>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

}  // namespace Engine
