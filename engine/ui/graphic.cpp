/*
 * Gets the object's RectTransform for a graphic, on waking and at each Rect call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform& Graphic::Rect() const { return RectTransform::Of(GetGameObject()); }

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

}  // namespace Engine
