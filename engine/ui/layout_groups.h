#pragma once

#include "engine/core/enabled_set.h"
#include "engine/core/world.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup;

// The layout groups enabled on active objects (World::System<LayoutGroups>()),
// kept from the groups' enable and disable hooks: the layout pass asks them
// whether their children still stand where they were put, including the
// groups in subtrees it did not walk.
class LayoutGroups final : public FrameSystem, public EnabledSet<HorizontalOrVerticalLayoutGroup> {
public:
    explicit LayoutGroups(World&) {}
};

}  // namespace Engine
