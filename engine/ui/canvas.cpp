/*
 * Construction, destruction and a new reference width all tell RectTransform that its lookups may
 * be stale, while the searches for a root walk the parent chain anew on each call.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

// Rects cache whether their object is a canvas.
Canvas::Canvas() { RectTransform::NoteLookupTargetMade(); }
Canvas::~Canvas() { RectTransform::InvalidateLookups(); }

void Canvas::SetReferenceWidth(float units) {
    // Zero, negative and NaN widths all end up as 0, one unit a pixel.
    _referenceWidth = units > 0 ? units : 0;
    RectTransform::InvalidateLookups();
}

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
    GetWorld().System<EventSystem>();
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = FindRootCanvas(GetGameObject());
    return root ? *root : *this;
}

Canvas* Canvas::FindRootCanvas(const GameObject& object) {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas, so the outermost one wins.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace Engine
