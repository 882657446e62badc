#pragma once

#include <optional>

#include "engine/core/world.h"
#include "engine/ui/font_metrics.h"

namespace Engine {

// The metrics of the shipped fonts (fonts/DejaVuSans.ttf and its bold face
// in the assets folder), read once on first use, for laying out labels.
class UiFonts final : public FrameSystem {
public:
    static constexpr const char* REGULAR_FONT = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "fonts/DejaVuSans-Bold.ttf";

    explicit UiFonts(World& world) : _world(world) {}
    const FontMetrics& Metrics(bool bold);

private:
    World& _world;
    std::optional<FontMetrics> _faces[2];
};

}  // namespace Engine
