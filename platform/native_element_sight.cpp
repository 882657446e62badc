/*
 * Answers by one walk over the UI in draw order: finding the element sets the result, and anything
 * drawn later can only take it away. A later element does so when it passes CoversPoint and lies
 * outside the given block. An element the walk does not reach counts as unseen.
 */
#include "platform/native_element_sight.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace Platform {
namespace {

// An object counts as within itself. A null ancestor gives false, so without a block even the
// element's own children can cover it.
bool IsWithin(const Engine::GameObject* object, const Engine::GameObject* ancestor) {
    for (const Engine::GameObject* o = object; o && ancestor; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

bool ShowsPoint(const Engine::UiElement& e, Engine::Vector2 point) {
    return e.screenRect.Contains(point) && (!e.clipped || e.clipRect.Contains(point));
}

// Drawn there, or an invisible pane that takes the pointer there.
bool CoversPoint(const Engine::UiElement& e, Engine::Vector2 point) {
    if (!ShowsPoint(e, point)) return false;
    for (const auto& component : e.object->Components()) {
        auto* graphic = dynamic_cast<Engine::Graphic*>(component.get());
        if (!graphic || !graphic->Enabled()) continue;
        // The two alphas multiply, so with either at 0 the graphic covers the point only by
        // catching the pointer.
        if (e.alpha * graphic->DrawColor().a > 0) return true;
        if (graphic->RaycastTarget() && e.raycastsAllowed) return true;
    }
    return false;
}

}  // namespace

bool IsNativeElementSeenAt(Engine::World& world, const Engine::GameObject& element, const Engine::GameObject* block,
                           Engine::Vector2 point) {
    bool reached = false, seen = false;
    Engine::UiTree::VisitInDrawOrder(world, Engine::Rect{point.x, point.y, 0, 0}, [&](const Engine::UiElement& e) {
        if (e.object == &element) {
            reached = true;
            seen = e.alpha > 0 && ShowsPoint(e, point);
        } else if (reached && seen && !IsWithin(e.object, block) && CoversPoint(e, point)) {
            seen = false;
        }
    });
    return seen;
}

}  // namespace Platform
