#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_lookup.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_tree.h"

namespace Engine {

namespace {
float& AxisOf(Vector2& v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }
}  // namespace

RectTransform::RectTransform() {
    NoteLookupTargetMade();
    NoteLayoutChange();
}
RectTransform::~RectTransform() {
    InvalidateLookups();
    NoteLayoutChange();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = FindExactComponent<RectTransform>(object)) return *rect;
    return object.AddComponent<RectTransform>();
}

IPlacedByLayout::LayoutPass RectTransform::PlacingLayout() const { return &UiTree::Rebuild; }

namespace {
// The generation a lookup's finding stands in: a found rect or canvas lives
// until one is destroyed; that there is none holds until one is made too.
uint64_t FindingGeneration(const void* found, uint64_t destroyGeneration, uint64_t lookupGeneration) {
    return found ? destroyGeneration : lookupGeneration;
}
}  // namespace

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    if (!parent) return nullptr;
    // The same pointer with the finding still standing is the same parent: a
    // parent that died took its rect along, which ended the finding.
    if (_cachedParentObject == parent &&
        _parentGeneration == FindingGeneration(_cachedParentRect, _destroyGeneration, _lookupGeneration))
        return _cachedParentRect;
    _cachedParentObject = parent;
    _cachedParentRect = FindExactComponent<RectTransform>(*parent);
    _parentGeneration = FindingGeneration(_cachedParentRect, _destroyGeneration, _lookupGeneration);
    return _cachedParentRect;
}

const Canvas* RectTransform::OwnCanvas() const {
    if (_canvasGeneration == FindingGeneration(_cachedCanvas, _destroyGeneration, _lookupGeneration))
        return _cachedCanvas;
    _cachedCanvas = FindExactComponent<Canvas>(GetGameObject());
    _canvasGeneration = FindingGeneration(_cachedCanvas, _destroyGeneration, _lookupGeneration);
    return _cachedCanvas;
}

bool RectTransform::FindLayoutGroup() const {
    _hasLayoutGroup = false;
    for (const auto& component : GetGameObject().Components())
        if (AsLayoutGroup(*component)) _hasLayoutGroup = true;
    _groupScanGeneration = _groupGeneration;
    return _hasLayoutGroup;
}

const RectTransform::Bounds* RectTransform::CachedSubtreeBounds() const {
    if (!_hasSubtreeBounds || GetGameObject().GetTransform().SubtreeChanged() ||
        _childBoxes.size() != GetGameObject().ChildCount())
        return nullptr;
    return &_subtreeBounds;
}

void RectTransform::SetCachedSubtreeBounds(const Bounds& bounds, std::vector<Bounds> childBoxes) const {
    _subtreeBounds = bounds;
    _childBoxes = std::move(childBoxes);
    _hasSubtreeBounds = true;
    GetGameObject().GetTransform().ClearSubtreeChanged();
}

Vector2 RectTransform::LocalXY() const { return GetGameObject().GetTransform().LocalPosition().XY(); }

void RectTransform::SetLocalXY(Vector2 xy) const {
    Transform& t = GetGameObject().GetTransform();
    Vector3 p = t.LocalPosition();
    t.SetLocalPosition({xy.x, xy.y, p.z});
}

void RectTransform::Sync() const {
    const uint64_t structure = GetWorld().StructureVersion();
    if (_verifiedEpoch == _shapeEpoch && _verifiedStructure == structure) {
        // The root is known alive while no rect was destroyed; otherwise the walk below decides.
        if (_verifiedRootGeneration == _destroyGeneration) {
            _verifiedRoot->SyncSelf();
            if (_verifiedEpoch == _shapeEpoch) return;  // the root kept its shape: all in line
        }
    }
    // Top-down along the parent chain, so each rect sees its parent's size.
    const RectTransform* chain[64];
    std::vector<const RectTransform*> deep;
    int count = 0;
    for (const RectTransform* r = this; r; r = r->ParentRect()) {
        if (count < 64) chain[count++] = r;
        else deep.push_back(r);
    }
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) (*it)->SyncSelf();
    for (int i = count - 1; i >= 0; --i) chain[i]->SyncSelf();
    _verifiedEpoch = _shapeEpoch;
    _verifiedStructure = structure;
    _verifiedRoot = deep.empty() ? chain[count - 1] : deep.back();
    _verifiedRootGeneration = _destroyGeneration;
}

void RectTransform::Resync() const {
    _parentShapeSeen = 0;
    SyncSelf();
}

void RectTransform::SyncSelf() const {
    GameObject& object = GetGameObject();
    GameObject* parentObject = object.Parent();
    const RectTransform* parent = ParentRect();
    // In line already: the same parent, whose size and pivot are those of the
    // last sync. Shape versions are unique, so the parent's rect is the one
    // seen then, alive, and its object the one applied: a plain compare will do.
    if (parent && _initialized && _parentShapeSeen == parent->_shapeVersion && _hadParent &&
        _appliedParentObject == parentObject)
        return;

    if (!parent) {
        if (const Canvas* canvas = OwnCanvas()) {
            // A root canvas covers the screen, centred on it: world = screen
            // pixels, its own units scaled to a reference width when it has one.
            const Screen& screen = GetWorld().GetScreen();
            auto* self = const_cast<RectTransform*>(this);
            const float scale = canvas->ReferenceWidth() > 0 && screen.width > 0
                                    ? static_cast<float>(screen.width) / canvas->ReferenceWidth()
                                    : 1.0f;
            self->_sizeDelta = {screen.width / scale, screen.height / scale};
            self->_pivot = {0.5f, 0.5f};
            _size = _sizeDelta;
            Transform& t = object.GetTransform();
            if (t.LocalScale() != Vector3{scale, scale, 1}) t.SetLocalScale({scale, scale, 1});
            t.SetPosition({screen.width / 2.0f, screen.height / 2.0f, t.Position().z});
            _appliedReference = {};
            ApplyParent(parentObject);
            _hadParent = parentObject != nullptr;
            _initialized = true;
            ReportShape();
            (void)canvas;
            return;
        }
    }

    Vector2 parentSize = parent ? parent->_size : Vector2{};
    Vector2 parentMin = parent ? Vector2{-parent->_pivot.x * parentSize.x, -parent->_pivot.y * parentSize.y} : Vector2{};
    Vector2 span = _anchorMax - _anchorMin;
    _size = Vector2::Scale(parentSize, span) + _sizeDelta;
    Vector2 reference = parentMin + Vector2::Scale(parentSize, _anchorMin + Vector2::Scale(span, _pivot));

    bool parentChanged = _appliedParent.Get() != parentObject || _hadParent != (parentObject != nullptr);
    if (!_initialized) {
        // A fresh object starts with its anchored position at zero; one that
        // was placed before its rect was first used keeps its place.
        if (LocalXY() == Vector2{}) SetLocalXY(reference);
        _initialized = true;
        HasLayoutGroup();  // looked up while the object is fresh in memory, not by the next layout walk
    } else if (parentChanged) {
        // A new parent: the local position stands as the reparenting left it.
    } else if (reference != _appliedReference) {
        SetLocalXY(LocalXY() + (reference - _appliedReference));
    }
    _appliedReference = reference;
    ApplyParent(parentObject);
    _hadParent = parentObject != nullptr;
    _parentShapeSeen = parent ? parent->_shapeVersion : 0;
    ReportShape();
}

void RectTransform::ApplyParent(const GameObject* parentObject) const {
    // The handle only when it changes: copying one costs a count on the object's life token.
    if (_appliedParent.Get() != parentObject) _appliedParent = const_cast<GameObject*>(parentObject);
    _appliedParentObject = parentObject;
}

void RectTransform::ReportShape() const {
    if (_size == _reportedSize && _pivot == _reportedPivot) return;
    _reportedSize = _size;
    _reportedPivot = _pivot;
    _shapeVersion = ++_shapeCounter;
    // Only rects below this one can fall out of line with it: a rect without
    // children (one just being placed) leaves every chain as verified.
    GameObject& object = GetGameObject();
    if (object.ChildCount() > 0) ++_shapeEpoch;
    object.GetTransform().MarkSubtreeChanged();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return LocalXY() - _appliedReference;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Sync();
    if (_anchorMin == value) return;
    _anchorMin = value;
    NoteLayoutChange();
    Resync();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    if (_anchorMax == value) return;
    _anchorMax = value;
    NoteLayoutChange();
    Resync();
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    if (_pivot == value) return;
    _pivot = value;
    NoteLayoutChange();
    Resync();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    SetSizeDeltaInLine(value);
}

void RectTransform::SetSizeDeltaInLine(Vector2 value) {
    if (_sizeDelta == value) return;
    _sizeDelta = value;
    NoteLayoutChange();
    Resync();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Sync();
    SetLocalXY(_appliedReference + value);
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2{1, 1} - _pivot);
}

// One sync for the whole change: resizing leaves the chain in line, so the
// anchored position is set against the reference the resize applied.
void RectTransform::SetOffsetMin(Vector2 value) {
    Sync();
    Vector2 anchored = LocalXY() - _appliedReference;
    Vector2 offset = value - (anchored - Vector2::Scale(_sizeDelta, _pivot));
    SetSizeDeltaInLine(_sizeDelta - offset);
    SetLocalXY(_appliedReference + (anchored + Vector2::Scale(offset, Vector2{1, 1} - _pivot)));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Sync();
    Vector2 anchored = LocalXY() - _appliedReference;
    Vector2 offset = value - (anchored + Vector2::Scale(_sizeDelta, Vector2{1, 1} - _pivot));
    SetSizeDeltaInLine(_sizeDelta + offset);
    SetLocalXY(_appliedReference + (anchored + Vector2::Scale(offset, _pivot)));
}

void RectTransform::SetAnchorsAndOffsets(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    Sync();
    const RectTransform* parent = ParentRect();
    if (!parent) {
        // A root rect meets the screen on each sync instead.
        SetAnchorMin(anchorMin);
        SetAnchorMax(anchorMax);
        SetOffsetMin(offsetMin);
        SetOffsetMax(offsetMax);
        return;
    }
    // The setters' own arithmetic, in their order, on copies: each anchor
    // change moves the local position by the change of the anchor reference
    // (as SyncSelf does), each offset resizes and moves against the
    // reference; a size delta that compares equal is not written.
    const Vector2 parentSize = parent->_size;
    const Vector2 parentMin{-parent->_pivot.x * parentSize.x, -parent->_pivot.y * parentSize.y};
    Vector2 min = _anchorMin, max = _anchorMax, sizeDelta = _sizeDelta;
    Vector2 local = LocalXY(), reference = _appliedReference;
    bool changed = false;
    auto moveAnchors = [&](Vector2 newMin, Vector2 newMax) {
        min = newMin;
        max = newMax;
        changed = true;
        const Vector2 span = max - min;
        const Vector2 moved = parentMin + Vector2::Scale(parentSize, min + Vector2::Scale(span, _pivot));
        if (moved != reference) local = local + (moved - reference);
        reference = moved;
    };
    auto resize = [&](Vector2 value) {
        if (sizeDelta == value) return;
        sizeDelta = value;
        changed = true;
    };
    if (min != anchorMin) moveAnchors(anchorMin, max);
    if (max != anchorMax) moveAnchors(min, anchorMax);
    {
        const Vector2 anchored = local - reference;
        const Vector2 offset = offsetMin - (anchored - Vector2::Scale(sizeDelta, _pivot));
        resize(sizeDelta - offset);
        local = reference + (anchored + Vector2::Scale(offset, Vector2{1, 1} - _pivot));
    }
    {
        const Vector2 anchored = local - reference;
        const Vector2 offset = offsetMax - (anchored + Vector2::Scale(sizeDelta, Vector2{1, 1} - _pivot));
        resize(sizeDelta + offset);
        local = reference + (anchored + Vector2::Scale(offset, _pivot));
    }
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta = sizeDelta;
    if (changed) NoteLayoutChange();
    // The reference is the one the new anchors give: the sync below finds
    // it applied and only sizes the rect and reports its shape.
    _appliedReference = reference;
    SetLocalXY(local);
    Resync();
}

void RectTransform::Stretch() { SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Rect RectTransform::GetRect() const {
    Sync();
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    const Transform& t = GetGameObject().GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

void RectTransform::SetDrivenByLayout(Vector2 anchor, Vector2 size, Vector2 localPosition) {
    if (_anchorMin != anchor || _anchorMax != anchor || _sizeDelta != size) {
        _anchorMin = _anchorMax = anchor;
        _sizeDelta = size;
        NoteLayoutChange();
        Resync();
    } else {
        SyncSelf();
    }
    if (LocalXY() != localPosition) SetLocalXY(localPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->_size : Vector2{};
    Vector2 span = _anchorMax - _anchorMin;
    Vector2 stretched = Vector2::Scale(parentSize, span);
    float value = size - AxisOf(stretched, axis);
    if (AxisOf(_sizeDelta, axis) == value) return;
    AxisOf(_sizeDelta, axis) = value;
    NoteLayoutChange();
    Resync();
}

Rect RectTransform::ScreenRect() const {
    auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::ScreenRectTopLeft() const {
    Rect r = ScreenRect();
    float screenHeight = static_cast<float>(GetWorld().GetScreen().height);
    return {r.x, screenHeight - r.YMax(), r.width, r.height};
}

}  // namespace Engine
