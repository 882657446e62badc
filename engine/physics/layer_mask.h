#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

// A set of layers (0..31) as bits: layer n is the bit 1 << n.
struct LayerMask {
    static constexpr int32_t ALL_LAYERS = -1;
    static constexpr int32_t NOTHING = 0;
    static constexpr int LAYER_COUNT = 32;

    static constexpr bool Contains(int32_t mask, int layer) {
        return layer >= 0 && layer < LAYER_COUNT && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
    }
    static constexpr int32_t Of(std::initializer_list<int> layers) {
        uint32_t mask = 0;
        for (int layer : layers)
            if (layer >= 0 && layer < LAYER_COUNT) mask |= 1u << layer;
        return static_cast<int32_t>(mask);
    }
};

}  // namespace Engine
