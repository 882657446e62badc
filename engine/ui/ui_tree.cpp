#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_lookup.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/read_hints.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace Engine {

namespace {

// World placement as a 3x3 linear part and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    Vector3 Apply(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }

    static Affine FromTRS(Vector3 position, Quaternion q, Vector3 s) {
        Affine a;
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                         {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                         {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
        float scale[3] = {s.x, s.y, s.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * scale[j];
        a.t = position;
        return a;
    }

    Affine operator*(const Affine& local) const {
        Affine out;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out.m[i][j] = m[i][0] * local.m[0][j] + m[i][1] * local.m[1][j] + m[i][2] * local.m[2][j];
        out.t = Apply(local.t);
        return out;
    }
};

bool IsIdentityRotation(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

Affine LocalOf(const Transform& t) {
    Quaternion q = t.LocalRotation();
    Vector3 s = t.LocalScale();
    if (IsIdentityRotation(q)) {
        Affine a;
        a.m[0][0] = s.x;
        a.m[1][1] = s.y;
        a.m[2][2] = s.z;
        a.t = t.LocalPosition();
        return a;
    }
    return Affine::FromTRS(t.LocalPosition(), q, s);
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct State {
    Affine world;
    float alpha = 1;
    bool raycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

void CollectRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (Canvas* canvas = FindExactComponent<Canvas>(object)) {
        if (canvas->Enabled()) out.push_back(canvas);
        return;  // canvases below belong to this one
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectRootCanvases(object.Child(i), out);
}

// Which subtrees a visit may skip: those drawn wholly outside `area` or
// their clip rect, or those off the ancestor paths of `wanted`.
struct Cull {
    const Rect* area = nullptr;
    const std::unordered_set<const GameObject*>* wanted = nullptr;
};

using Bounds = RectTransform::Bounds;

void Include(Bounds& b, Vector3 p) {
    if (b.empty) {
        b.min = b.max = p;
        b.empty = false;
        return;
    }
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
}

// The box `box` mapped through `a`, as a box.
void IncludeMapped(Bounds& out, const Bounds& box, const Affine& a) {
    if (a.m[0][1] == 0 && a.m[0][2] == 0 && a.m[1][0] == 0 && a.m[1][2] == 0 && a.m[2][0] == 0 && a.m[2][1] == 0) {
        // No rotation: two corners make the box.
        Include(out, a.Apply(box.min));
        Include(out, a.Apply(box.max));
        return;
    }
    for (int i = 0; i < 8; ++i)
        Include(out, a.Apply({(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                              (i & 4) ? box.max.z : box.min.z}));
}

// The box of the object's rect (synced already) and every active rect below
// it, in the object's local space; rects below are synced on the way
// (parents before children). Kept on each rect, with its children's boxes,
// until its subtree changes.
Bounds SubtreeBounds(GameObject& object, RectTransform* rect) {
    if (rect)
        if (const Bounds* cached = rect->CachedSubtreeBounds()) return *cached;
    Bounds bounds;
    if (rect) {
        Vector2 size = rect->SyncedSize(), pivot = rect->Pivot();
        Include(bounds, {-pivot.x * size.x, -pivot.y * size.y, 0});
        Include(bounds, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0});
    }
    std::vector<Bounds> children(object.ChildCount());
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveSelf()) continue;
        RectTransform* childRect = FindExactComponent<RectTransform>(child);
        if (childRect) childRect->SyncSelf();
        Bounds inner = SubtreeBounds(child, childRect);
        if (inner.empty) continue;
        IncludeMapped(children[i], inner, LocalOf(child.GetTransform()));
        Include(bounds, children[i].min);
        Include(bounds, children[i].max);
    }
    if (rect) rect->SetCachedSubtreeBounds(bounds, std::move(children));
    return bounds;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

// Whether a box (placed by `world`) misses the cull area or the clip.
bool BoxCulled(const Bounds& local, const Affine& world, const State& state, const Cull& cull) {
    if (local.empty) return true;
    Bounds mapped;
    IncludeMapped(mapped, local, world);
    // A pixel of slack: the visit composes placements in another order than
    // the bounds, so the two may differ in the last bits.
    constexpr float SLACK = 1.0f;
    Rect box{mapped.min.x - SLACK, mapped.min.y - SLACK, mapped.max.x - mapped.min.x + 2 * SLACK,
             mapped.max.y - mapped.min.y + 2 * SLACK};
    if (!Overlaps(box, *cull.area)) return true;
    return state.clipped && !Overlaps(box, state.clip);
}

// Whether nothing in the child's subtree can be drawn in the cull area
// (`world` is the child's placement, `state` what it inherits).
bool Culled(GameObject& child, RectTransform* rect, const Affine& world, const State& state, const Cull& cull) {
    if (cull.wanted) return cull.wanted->count(&child) == 0;
    if (!cull.area) return false;
    if (state.clipped && !Overlaps(*cull.area, state.clip)) return true;
    return BoxCulled(SubtreeBounds(child, rect), world, state, cull);
}

// The object's rect (if any) is synced and `world` is its placement.
void Visit(GameObject& object, RectTransform* rect, const Affine& world, const State& parent, const Canvas& root,
           const Cull& cull, const std::function<void(const UiElement&)>& visitor) {
    State state = parent;
    state.world = world;
    for (const auto& component : object.Components()) {
        if (auto* group = component->As<CanvasGroup>(); group && group->Enabled()) {
            state.alpha *= group->Alpha();
            state.raycasts = state.raycasts && group->BlocksRaycasts();
            state.interactable = state.interactable && group->Interactable();
        }
    }

    if (rect) {
        UiElement element;
        element.object = &object;
        element.rect = rect;
        // Synced just above: the rect from the synced size, without a chain walk.
        Vector2 size = rect->SyncedSize(), pivot = rect->Pivot();
        Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        element.corners = {state.world.Apply({r.x, r.y, 0}), state.world.Apply({r.x, r.YMax(), 0}),
                           state.world.Apply({r.XMax(), r.YMax(), 0}), state.world.Apply({r.XMax(), r.y, 0})};
        float minX = element.corners[0].x, maxX = minX, minY = element.corners[0].y, maxY = minY;
        for (const Vector3& c : element.corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        element.screenRect = {minX, minY, maxX - minX, maxY - minY};
        element.alpha = state.alpha;
        element.raycastsAllowed = state.raycasts;
        element.interactable = state.interactable;
        element.clipped = state.clipped;
        element.clipRect = state.clip;
        element.rootCanvas = &root;
        element.sortingOrder = root.SortingOrder();
        visitor(element);
    }

    State childState = state;
    if (auto* scroll = FindExactComponent<ScrollView>(object); scroll && scroll->Enabled() && scroll->Clipping()) {
        if (RectTransform* viewport = scroll->Viewport()) {
            Rect view = viewport->ScreenRect();
            childState.clip = state.clipped ? Intersect(state.clip, view) : view;
            childState.clipped = true;
        }
    }
    // With an area to cull to, the children's boxes kept on this rect decide
    // without touching the children that miss it.
    const std::vector<Bounds>* boxes = nullptr;
    if (cull.area && rect && !(childState.clipped && !Overlaps(*cull.area, childState.clip))) {
        SubtreeBounds(object, rect);
        if (rect->CachedSubtreeBounds()) boxes = &rect->CachedChildBoxes();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (boxes && BoxCulled((*boxes)[i], state.world, childState, cull)) continue;
        GameObject& child = object.Child(i);
        if (!child.ActiveSelf()) continue;
        // The child's rect is synced before its placement is read.
        RectTransform* childRect = FindExactComponent<RectTransform>(child);
        if (childRect) childRect->SyncSelf();
        Affine childWorld = state.world * LocalOf(child.GetTransform());
        if (!boxes && Culled(child, childRect, childWorld, childState, cull)) continue;
        Visit(child, childRect, childWorld, childState, root, cull, visitor);
    }
}

// Inside the quad of the corners (any winding), edges included.
bool QuadContains(const std::array<Vector3, 4>& c, Vector2 p) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        Vector3 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

// What the layout pass needs to know to skip a pass that would change
// nothing: the inputs as of the last pass that changed nothing.
class LayoutPassState final : public FrameSystem {
public:
    explicit LayoutPassState(World&) {}
    bool clean = false;
    uint64_t structure = 0, generation = 0;
    int width = -1, height = -1;
};

// Whether the child is walked before its parent's groups place the children:
// one whose own groups may fit its size, so that they size it first, and one
// without a rect, which no group places. The others are walked after their
// placing, so that what lies inside them follows their final shape at once.
bool WalkedBeforeGroups(const GameObject& child) {
    const RectTransform* rect = FindExactComponent<RectTransform>(child);
    return !rect || rect->HasLayoutGroup();
}

// Applies the object's enabled groups; whether there was one.
bool ApplyGroups(GameObject& object) {
    bool placed = false;
    for (const auto& component : object.Components())
        if (auto* group = AsLayoutGroup(*component); group && group->Enabled()) {
            group->ApplyLayout();
            placed = true;
        }
    return placed;
}

// Brings the object's rect in line, then its subtree unless nothing in it
// changed since the last walk and the rect kept the shape its children were
// brought in line with then: a list whose rows only moved walks the rows, not
// what is inside them. Returns whether it left the object's layout flag clear:
// the marks the walk itself makes below an object without groups are all
// brought in line by it, so the next walk need not come back for them.
bool RebuildNode(GameObject& object) {
    RectTransform* rect = FindExactComponent<RectTransform>(object);
    if (rect) rect->SyncSelf();
    Transform& transform = object.GetTransform();
    if (!transform.LayoutChanged() && (!rect || rect->ShapeVersion() == rect->LaidOutShape())) return true;
    transform.ClearLayoutChanged();
    if (rect) rect->SetLaidOutShape(rect->ShapeVersion());
    const bool grouped = !rect || rect->HasLayoutGroup();
    bool clean = true;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (grouped) ReadHints::AheadOfChild(object, i);
        else ReadHints::AheadOfSubtree(object, i);
        GameObject& child = object.Child(i);
        if (child.ActiveSelf() && (!grouped || WalkedBeforeGroups(child))) clean = RebuildNode(child) && clean;
    }
    if (grouped) {
        const bool placed = ApplyGroups(object);
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            ReadHints::AheadOfSubtree(object, i);
            GameObject& child = object.Child(i);
            if (child.ActiveSelf() && !WalkedBeforeGroups(child)) clean = RebuildNode(child) && clean;
        }
        // A group sizes itself before it places (and so syncs) every active
        // child with a rect, and its placing marked this object again: the
        // next walk need not come back for either alone, only for a child
        // that changed.
        if (placed) {
            if (rect) rect->SetLaidOutShape(rect->ShapeVersion());
            for (size_t i = 0; i < object.ChildCount(); ++i)
                if (object.Child(i).GetTransform().LayoutChanged()) return false;
            transform.ClearLayoutChanged();
            return true;
        }
    }
    if (clean) transform.ClearLayoutChanged();
    return clean;
}

// Root canvases meet the screen (and stand centred on it) on every pass.
void SyncRootCanvases(GameObject& object) {
    if (RectTransform* rect = FindExactComponent<RectTransform>(object)) {
        if (!rect->ParentRect()) rect->SyncSelf();
        return;  // rects below follow their parents
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) SyncRootCanvases(child);
    }
}

// A driven child moved since also marked its group's object for the walk.
bool GroupsInPlace(World& world) {
    for (const HorizontalOrVerticalLayoutGroup* group : world.System<LayoutGroups>().Live(LayoutGroups::Order::Any))
        if (group->IsActiveAndEnabled() && !group->ChildrenInPlace()) return false;
    return true;
}

void VisitCanvases(World& world, const Cull& cull, const std::function<void(const UiElement&)>& visitor) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.Roots()) CollectRootCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (Canvas* canvas : canvases) {
        GameObject& object = canvas->GetGameObject();
        if (cull.wanted && cull.wanted->count(&object) == 0) continue;
        RectTransform* rect = FindExactComponent<RectTransform>(object);
        if (rect) rect->Sync();  // the root canvas meets the screen
        State state;
        if (GameObject* parent = object.Parent()) {
            const Transform& t = parent->GetTransform();
            state.world = Affine::FromTRS(t.Position(), t.Rotation(), t.LossyScale());
        }
        // Canvas groups above a root canvas (on non-interface parents) apply too.
        for (GameObject* o = object.Parent(); o; o = o->Parent())
            for (CanvasGroup* group : o->GetComponents<CanvasGroup>())
                if (group->Enabled()) {
                    state.alpha *= group->Alpha();
                    state.raycasts = state.raycasts && group->BlocksRaycasts();
                    state.interactable = state.interactable && group->Interactable();
                }
        Visit(object, rect, state.world * LocalOf(object.GetTransform()), state, *canvas, cull, visitor);
    }
}

// The objects on the paths from the roots down to the given ones.
std::unordered_set<const GameObject*> PathsTo(const std::vector<const GameObject*>& objects) {
    std::unordered_set<const GameObject*> paths;
    for (const GameObject* object : objects)
        for (const GameObject* o = object; o && paths.insert(o).second; o = o->Parent()) {
        }
    return paths;
}

}  // namespace

void UiTree::Rebuild(World& world) {
    auto& state = world.System<LayoutPassState>();
    const Screen& screen = world.GetScreen();
    if (state.clean && state.structure == world.StructureVersion() &&
        state.generation == RectTransform::LayoutGeneration() && state.width == screen.width &&
        state.height == screen.height && GroupsInPlace(world)) {
        for (GameObject* root : world.Roots())
            if (root->ActiveSelf()) SyncRootCanvases(*root);
        return;
    }
    const uint64_t structure = world.StructureVersion(), generation = RectTransform::LayoutGeneration();
    for (GameObject* root : world.Roots())
        if (root->ActiveSelf()) RebuildNode(*root);
    // A pass that changed nothing leaves nothing for the next one; one that
    // did may have sized a group after its children were placed.
    state.clean = world.StructureVersion() == structure && RectTransform::LayoutGeneration() == generation;
    state.structure = structure;
    state.generation = generation;
    state.width = screen.width;
    state.height = screen.height;
}

void UiTree::VisitInDrawOrder(World& world, const std::function<void(const UiElement&)>& visitor) {
    VisitCanvases(world, Cull{}, visitor);
}

void UiTree::VisitInDrawOrder(World& world, const Rect& area, const std::function<void(const UiElement&)>& visitor) {
    Cull cull;
    cull.area = &area;
    VisitCanvases(world, cull, visitor);
}

GameObject* UiTree::HitTest(World& world, Vector2 point) {
    GameObject* hit = nullptr;
    // Only subtrees that reach the point can hold the hit.
    Rect area{point.x, point.y, 0, 0};
    VisitInDrawOrder(world, area, [&](const UiElement& e) {
        if (!e.raycastsAllowed) return;
        if (!e.screenRect.Contains(point)) return;
        if (e.clipped && !e.clipRect.Contains(point)) return;
        bool target = false;
        for (const auto& component : e.object->Components())
            if (auto* graphic = component->As<Graphic>();
                graphic && graphic->Enabled() && graphic->RaycastTarget())
                target = true;
        if (target && QuadContains(e.corners, point)) hit = e.object;
    });
    return hit;
}

bool UiTree::IsCentreVisible(World& world, const GameObject& object, Vector2* centre) {
    bool visible = false;
    const Screen& screen = world.GetScreen();
    Rect screenRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto paths = PathsTo({&object});
    Cull cull;
    cull.wanted = &paths;
    VisitCanvases(world, cull, [&](const UiElement& e) {
        if (e.object != &object) return;
        Vector2 c{(e.corners[0].x + e.corners[2].x) / 2, (e.corners[0].y + e.corners[2].y) / 2};
        if (centre) *centre = c;
        visible = screenRect.Contains(c) && (!e.clipped || e.clipRect.Contains(c));
    });
    return visible;
}

GameObject* UiTree::TopmostOf(World& world, const std::vector<GameObject*>& candidates) {
    GameObject* top = nullptr;
    auto paths = PathsTo({candidates.begin(), candidates.end()});
    Cull cull;
    cull.wanted = &paths;
    VisitCanvases(world, cull, [&](const UiElement& e) {
        if (std::find(candidates.begin(), candidates.end(), e.object) != candidates.end()) top = e.object;
    });
    return top;
}

}  // namespace Engine
