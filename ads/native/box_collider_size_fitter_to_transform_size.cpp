/*
 * Looks up the collider and the rectangle on its own object once, at Start, and fits one to the
 * other; later changes of the rectangle are not followed. A missing component throws before
 * anything is resized.
 */
#include "ads/native/box_collider_size_fitter_to_transform_size.h"

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/interface_physics.h"
#include "engine/ui/rect_transform.h"

namespace Scripts::AD::Admob {

void BoxColliderSizeFitterToTransformSize::Start() {
    auto* box = GetGameObject().GetComponent<Engine::BoxCollider>();
    auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    if (!box) throw Engine::NullReferenceException("BoxCollider");
    if (!rect) throw Engine::NullReferenceException("RectTransform");
    Engine::InterfacePhysics::FitBoxToRect(*box, rect->Size(), rect->Pivot());
}

}  // namespace Scripts::AD::Admob
