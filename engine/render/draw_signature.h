#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

class World;

// A value that sums up everything UiRenderer::Draw reads from a world: the
// screen size, the render passes' signatures and, for each interface object
// that can reach the screen, its box, alpha, clip and the image and label
// settings that decide its pixels. Two equal signatures draw equal frames,
// so a window that already shows a frame of this signature need not draw it
// again. None when a render pass cannot say what it draws.
class DrawSignature {
public:
    static std::optional<uint64_t> Of(World& world);
};

}  // namespace Engine
