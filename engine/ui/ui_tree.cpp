#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_lookup.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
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

void Visit(GameObject& object, const State& parent, const Canvas& root,
           const std::function<void(const UiElement&)>& visitor) {
    State state = parent;
    RectTransform* rect = FindExactComponent<RectTransform>(object);
    if (rect) rect->SyncSelf();
    state.world = parent.world * LocalOf(object.GetTransform());

    for (const auto& component : object.Components()) {
        if (typeid(*component) != typeid(CanvasGroup)) continue;
        if (auto* group = static_cast<CanvasGroup*>(component.get()); group->Enabled()) {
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
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) Visit(child, childState, root, visitor);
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

void RebuildNode(GameObject& object) {
    if (RectTransform* rect = FindExactComponent<RectTransform>(object)) rect->SyncSelf();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) RebuildNode(child);
    }
    for (const auto& component : object.Components()) {
        const std::type_info& type = typeid(*component);
        if (type == typeid(VerticalLayoutGroup) || type == typeid(HorizontalLayoutGroup))
            if (auto* group = static_cast<HorizontalOrVerticalLayoutGroup*>(component.get()); group->Enabled())
                group->ApplyLayout();
    }
}

}  // namespace

void UiTree::Rebuild(World& world) {
    for (GameObject* root : world.Roots())
        if (root->ActiveSelf()) RebuildNode(*root);
}

void UiTree::VisitInDrawOrder(World& world, const std::function<void(const UiElement&)>& visitor) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.Roots()) CollectRootCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (Canvas* canvas : canvases) {
        GameObject& object = canvas->GetGameObject();
        if (auto* rect = FindExactComponent<RectTransform>(object)) rect->Sync();  // the root canvas meets the screen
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
        Visit(object, state, *canvas, visitor);
    }
}

GameObject* UiTree::HitTest(World& world, Vector2 point) {
    GameObject* hit = nullptr;
    VisitInDrawOrder(world, [&](const UiElement& e) {
        if (!e.raycastsAllowed) return;
        if (!e.screenRect.Contains(point)) return;
        if (e.clipped && !e.clipRect.Contains(point)) return;
        bool target = false;
        for (const auto& component : e.object->Components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get());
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
    VisitInDrawOrder(world, [&](const UiElement& e) {
        if (e.object != &object) return;
        Vector2 c{(e.corners[0].x + e.corners[2].x) / 2, (e.corners[0].y + e.corners[2].y) / 2};
        if (centre) *centre = c;
        visible = screenRect.Contains(c) && (!e.clipped || e.clipRect.Contains(c));
    });
    return visible;
}

GameObject* UiTree::TopmostOf(World& world, const std::vector<GameObject*>& candidates) {
    GameObject* top = nullptr;
    VisitInDrawOrder(world, [&](const UiElement& e) {
        if (std::find(candidates.begin(), candidates.end(), e.object) != candidates.end()) top = e.object;
    });
    return top;
}

}  // namespace Engine
