/*
 * Places a group's active children in a row or column and can tell later whether they still stand
 * there. ApplyLayout takes two passes: the first measures the children and sums them along the
 * main axis, the second moves a cursor over the stored sizes, because its start depends on that
 * sum. The second pass also records the positions that ChildrenInPlace compares. The setters place
 * nothing themselves; they mark the layout as changed, and new values take effect with the next
 * ApplyLayout.
 */
#include "engine/ui/layout_group.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/component_lookup.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/read_hints.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {
template <class T>
void SetAndNote(GameObject& object, T& field, const T& value) {
    // An equal value returns before anything is marked, so setting the same spacing every frame
    // causes no new layout.
    if (field == value) return;
    field = value;
    RectTransform::NoteLayoutChange();
    object.GetTransform().MarkLayoutChanged();
}

// While a pass over the children's rects is at `index`: the rects further on
// and, a step behind them, their objects (syncing reads the parent and the
// Transform there).
void AheadOfRect(const std::vector<RectTransform*>& rects, size_t index) {
    // An object is reached through its rect, so the rect is asked for 8 steps earlier: index 10
    // hints rect 26 and the object of rect 18, whose rect was hinted at index 2.
    constexpr size_t AHEAD = 8;
    if (index + 2 * AHEAD < rects.size()) ReadHints::Lines(rects[index + 2 * AHEAD], sizeof(RectTransform));
    if (index + AHEAD < rects.size()) ReadHints::Object(rects[index + AHEAD]->GetGameObject());
}
}  // namespace

// Rects remember whether their object has a group: one that is gone only
// costs the layout pass a look for nothing.
HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {
    RectTransform::NoteLayoutGroupMade();
}

void HorizontalOrVerticalLayoutGroup::SetPadding(RectOffset padding) { SetAndNote(GetGameObject(), _padding, padding); }
void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) { SetAndNote(GetGameObject(), _spacing, spacing); }
void HorizontalOrVerticalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetAndNote(GetGameObject(), _alignment, alignment);
}
void HorizontalOrVerticalLayoutGroup::SetStretchChildrenAcross(bool value) {
    SetAndNote(GetGameObject(), _stretchAcross, value);
}
void HorizontalOrVerticalLayoutGroup::SetFitSizeToChildren(bool value) { SetAndNote(GetGameObject(), _fitSize, value); }

void HorizontalOrVerticalLayoutGroup::OnEnable() { GetWorld().System<LayoutGroups>().Add(*this, _groupsSlot); }

void HorizontalOrVerticalLayoutGroup::OnDisable() {
    if (auto* groups = GetWorld().FindSystem<LayoutGroups>()) groups->Remove(_groupsSlot);
}

bool HorizontalOrVerticalLayoutGroup::ChildrenInPlace() const {
    // No child moved since: no need to look at each.
    if (GetGameObject().GetTransform().ChildMoves() == _childMovesPlaced) return true;
    // The comparison is exact, without tolerance, because _placed holds the very values handed to
    // SetDrivenByLayout. A child destroyed since then counts as out of place.
    for (const Placed& placed : _placed) {
        const GameObject* child = placed.object.Get();
        if (!child) return false;
        if (child->GetTransform().LocalPosition().XY() != placed.local) return false;
    }
    return true;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // Cleared before the early return, so a group without a rect keeps no old placings.
    _placed.clear();
    RectTransform* own = FindExactComponent<RectTransform>(GetGameObject());
    if (!own) return;

    std::vector<RectTransform*> children;
    const GameObject& object = GetGameObject();
    children.reserve(object.ChildCount());
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        // Children skipped here take up neither size nor spacing.
        if (child.ActiveSelf() && !child.IsDestroyQueued())
            if (auto* rect = FindExactComponent<RectTransform>(child)) children.push_back(rect);
    }

    const float left = static_cast<float>(_padding.left), right = static_cast<float>(_padding.right);
    const float top = static_cast<float>(_padding.top), bottom = static_cast<float>(_padding.bottom);
    Rect area = own->GetRect();
    float innerWidth = area.width - left - right;
    float innerHeight = area.height - top - bottom;

    // Sizes first: stretched across the other axis when asked.
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        AheadOfRect(children, i);
        RectTransform* child = children[i];
        // Syncing the child alone is enough, since GetRect above has already brought the group's
        // rect and its parents in line.
        child->SyncSelf();
        Vector2 size = child->SyncedSize();
        if (_stretchAcross) (_vertical ? size.x : size.y) = _vertical ? innerWidth : innerHeight;
        sizes.push_back(size);
        total += _vertical ? size.y : size.x;
    }
    // Three children of 20 with spacing 5 make 60 + 10 = 70. The empty check matters because
    // size() - 1 is unsigned and would wrap at zero.
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);

    if (_fitSize) {
        if (_vertical) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total + top + bottom);
        else own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, total + left + right);
        // The rect is read again because its edges are relative to the pivot and move with the
        // size.
        area = own->GetRect();
        innerWidth = area.width - left - right;
        innerHeight = area.height - top - bottom;
    }

    // In a column with innerTop 100, innerHeight 100, total 60 and align.y 0.5, the cursor starts
    // at 100 - 40 * 0.5 = 80, leaving 20 free on either side.
    Vector2 align = AnchorFraction(_alignment);
    float innerLeft = area.x + left;
    float innerTop = area.YMax() - top;
    // Main-axis start of the block of children.
    float cursor = _vertical ? innerTop - (innerHeight - total) * (1 - align.y)
                             : innerLeft + (innerWidth - total) * align.x;

    for (size_t i = 0; i < children.size(); ++i) {
        AheadOfRect(children, i);
        RectTransform* child = children[i];
        Vector2 size = sizes[i];
        Vector2 pivot = child->Pivot();
        float childLeft, childTop;
        if (_vertical) {
            childTop = cursor;
            childLeft = innerLeft + (innerWidth - size.x) * align.x;
            cursor -= size.y + _spacing;
        } else {
            childLeft = cursor;
            childTop = innerTop - (innerHeight - size.y) * (1 - align.y);
            cursor += size.x + _spacing;
        }
        // Driven children hang from the group's top-left corner.
        Vector2 local{childLeft + pivot.x * size.x, childTop - (1 - pivot.y) * size.y};
        // Both anchors share one point, so the size passed as size delta is the child's whole
        // size.
        child->SetDrivenByLayout({0, 1}, size, local);
        _placed.push_back({&child->GetGameObject(), local});
    }
    // Read after the loop, so that moves made by the placing itself are not taken for later ones.
    _childMovesPlaced = object.GetTransform().ChildMoves();
}

}  // namespace Engine
