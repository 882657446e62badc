#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/placed_by_layout.h"

namespace Engine {

class Canvas;
class GameObject;

// An interface rectangle. Units are screen pixels: a root canvas fills the
// screen with its pivot at the screen centre, so world space under a root
// canvas is screen space (origin bottom-left, y up).
//
// The object's Transform local position IS the rect's local position (the
// pivot relative to the parent rect's pivot), so position tweens on the
// Transform move the rect. The anchored position is derived from it:
//   localPosition.xy = anchorReference + anchoredPosition
//   anchorReference  = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
// When the parent's size changes, the local position is shifted so that the
// anchored position stays (as with any anchored layout).
//
// A new rect starts with its anchored position at zero, unless its object's
// local position was already set (not zero) when the rect is first used:
// then that position is kept.
//
// The interface layout (UiTree::Rebuild) places rects, so colliders on them
// are placed by it too: the physics system runs it before contacts.
class RectTransform final : public Component, public IPlacedByLayout {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();
    ~RectTransform() override;

    // The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& object);

    LayoutPass PlacingLayout() const override;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 AnchoredPosition() const;
    // Setting anchors or pivot keeps the anchored position and size delta.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    // Offsets of the rect's corners from its anchor corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // SetAnchorMin, SetAnchorMax, SetOffsetMin and SetOffsetMax in that
    // order, ending as they do to the bit, with one sync of the rect instead
    // of one per setter (templates place every object they make this way).
    void SetAnchorsAndOffsets(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax);
    // Anchors (0,0)-(1,1), zero offsets: fills the parent.
    void Stretch();

    // The rectangle in local space: (-pivot * size, size).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Size along the axis becomes `size`, relative to the current anchors;
    // the anchored position is kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The axis-aligned box of the world corners, screen pixels, origin bottom-left.
    Rect ScreenRect() const;
    // The same box with the origin at the top-left corner (y down).
    Rect ScreenRectTopLeft() const;
    Vector2 ScreenCenter() const { return ScreenRect().Center(); }

    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    // Brings the local position in line with the parent's current size (and a
    // root canvas with the screen). Queries call it for the whole parent chain;
    // the layout pass calls SyncSelf top-down.
    void Sync() const;
    // The same for this rect alone, its parent being in line already.
    void SyncSelf() const;
    // Sets the local position's x and y (z kept).
    void SetLocalPosition2D(Vector2 local) { SetLocalXY(local); }

    // For layout groups, during the layout pass (the parent in line already):
    // point anchors, a size and a local position, at once.
    void SetDrivenByLayout(Vector2 anchor, Vector2 size, Vector2 localPosition);
    // The size as of the last sync, for the layout pass.
    Vector2 SyncedSize() const { return _size; }
    // For the layout pass: a version that changes with the rect's size or
    // pivot (unique across rects), and the one its children were last
    // brought in line with.
    uint64_t ShapeVersion() const { return _shapeVersion; }
    uint64_t LaidOutShape() const { return _laidOutShape; }
    void SetLaidOutShape(uint64_t version) const { _laidOutShape = version; }

    std::string TypeName() const override { return "RectTransform"; }

    // A rect caches whether its parent has a rect and its object a canvas.
    // Findings of none stand while no rect or canvas is made or destroyed;
    // found ones while none is destroyed (a found one is alive until then, and
    // its object is the one it was found on). Both are bumped here.
    static void InvalidateLookups() {
        ++_lookupGeneration;
        ++_destroyGeneration;
    }
    // A rect or canvas was made: only findings of none go stale.
    static void NoteLookupTargetMade() { ++_lookupGeneration; }

    // Bumped whenever a rect's anchors, pivot or size delta, or a layout
    // group's settings, change: with the world's StructureVersion and the
    // screen size it tells the layout pass whether anything is left to do.
    static uint64_t LayoutGeneration() { return _layoutGeneration; }
    static void NoteLayoutChange() { ++_layoutGeneration; }

    // For the interface passes: the box of this rect and of every active rect
    // below it, in this object's local space (x, y and z ranges), kept while
    // the Transform's SubtreeChanged flag stays clear.
    struct Bounds {
        Vector3 min, max;
        bool empty = true;
    };
    const Bounds* CachedSubtreeBounds() const;
    // With the bounds: each child's box in this object's local space, by
    // sibling index (empty for inactive children and those without rects).
    const std::vector<Bounds>& CachedChildBoxes() const { return _childBoxes; }
    void SetCachedSubtreeBounds(const Bounds& bounds, std::vector<Bounds> childBoxes) const;

    // For the layout pass: whether a layout group stands on the rect's object,
    // looked up again only after a group was made.
    bool HasLayoutGroup() const { return _groupScanGeneration == _groupGeneration ? _hasLayoutGroup : FindLayoutGroup(); }
    static void NoteLayoutGroupMade() { ++_groupGeneration; }

private:
    const Canvas* OwnCanvas() const;
    bool FindLayoutGroup() const;
    // Marks the subtree bounds stale, and gives the rect a new shape version,
    // when the size or pivot moved.
    void ReportShape() const;
    // SetSizeDelta for a rect whose chain is in line.
    void SetSizeDeltaInLine(Vector2 value);
    // SyncSelf after a change of the rect's own fields.
    void Resync() const;

    void ApplyParent(const GameObject* parentObject) const;
    void SetLocalXY(Vector2 xy) const;
    Vector2 LocalXY() const;

    // What the in-line test of SyncSelf and the layout walk read come first,
    // so that a walk over thousands of rects touches few cache lines of each.
    // Children are in line while the parent's shape version is the one they
    // last synced with; versions are unique across rects.
    mutable uint64_t _shapeVersion = ++_shapeCounter;
    mutable uint64_t _parentShapeSeen = 0;
    mutable uint64_t _laidOutShape = 0;
    // The parent object the local position was last reconciled with (a plain
    // pointer, compared only: the handle tells whether it is still alive).
    mutable const GameObject* _appliedParentObject = nullptr;
    // The cached lookup of the parent's rect, for the parent object it was made on.
    mutable const GameObject* _cachedParentObject = nullptr;
    mutable RectTransform* _cachedParentRect = nullptr;
    mutable uint64_t _parentGeneration = 0;  // the generation the parent lookup stands in
    mutable bool _hadParent = false;
    mutable bool _initialized = false;
    mutable bool _hasLayoutGroup = false;
    mutable uint64_t _groupScanGeneration = 0;  // the group generation _hasLayoutGroup was found in
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _size{100.0f, 100.0f};  // the rect's size as of the last sync
    // The anchor reference the local position was last reconciled with.
    mutable Vector2 _appliedReference;
    mutable Handle<GameObject> _appliedParent;
    // The cached canvas of the own object (null: none found in _canvasGeneration).
    mutable const Canvas* _cachedCanvas = nullptr;
    mutable uint64_t _canvasGeneration = 0;
    // Size and pivot as last reported to the subtree bounds.
    mutable Vector2 _reportedSize{-1, -1};
    mutable Vector2 _reportedPivot{-1, -1};
    // The whole chain was found in line when no rect with children had
    // changed shape since (the epoch) and the tree stood as it did; only its
    // root, which follows the screen, is synced again then.
    mutable uint64_t _verifiedEpoch = 0;
    mutable uint64_t _verifiedStructure = 0;
    mutable const RectTransform* _verifiedRoot = nullptr;
    mutable uint64_t _verifiedRootGeneration = 0;  // the destroy generation the root was seen alive in
    mutable Bounds _subtreeBounds;
    mutable std::vector<Bounds> _childBoxes;
    mutable bool _hasSubtreeBounds = false;
    static inline uint64_t _lookupGeneration = 1;
    static inline uint64_t _destroyGeneration = 1;
    static inline uint64_t _groupGeneration = 1;
    static inline uint64_t _layoutGeneration = 1;
    static inline uint64_t _shapeCounter = 0;
    static inline uint64_t _shapeEpoch = 1;
};

}  // namespace Engine
