#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Engine {

class RectTransform;

// Integer padding in pixels; negative values push children outside the rect.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

// Lines up the active children of its object, in sibling order, along one
// axis, each with its own current size. Children get their anchors set to
// the group's top-left corner (the group drives their positions). The
// children's block is placed in the padded area by ChildAlignment.
// Options: stretch children across the other axis to the padded size, and
// fit the group's own size along the main axis to its children (for scroll
// view contents).
class HorizontalOrVerticalLayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool StretchChildrenAcross() const { return _stretchAcross; }
    void SetStretchChildrenAcross(bool value);
    bool FitSizeToChildren() const { return _fitSize; }
    void SetFitSizeToChildren(bool value);

    bool IsVertical() const { return _vertical; }
    // Places the children now (the layout pass calls it whenever something
    // that layout depends on may have changed).
    void ApplyLayout();
    // Whether every child still stands where the last ApplyLayout put it
    // (something may move a driven child's Transform directly).
    bool ChildrenInPlace() const;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical);
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _vertical;
    RectOffset _padding;
    float _spacing = 0;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _stretchAcross = false;
    bool _fitSize = false;
    // The children as the last ApplyLayout placed them.
    struct Placed {
        Handle<GameObject> object;
        Vector2 local;
    };
    std::vector<Placed> _placed;
    uint64_t _childMovesPlaced = 0;  // the object's Transform::ChildMoves after the last placing
    EnabledSlot _groupsSlot;         // among the world's LayoutGroups
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

// The component as one of the two layout groups, or nullptr: both are final,
// so each test is one comparison of the exact type.
inline HorizontalOrVerticalLayoutGroup* AsLayoutGroup(Component& component) {
    if (auto* vertical = component.As<VerticalLayoutGroup>()) return vertical;
    return component.As<HorizontalLayoutGroup>();
}

}  // namespace Engine
