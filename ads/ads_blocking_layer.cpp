/*
 * Assembles an invisible input catcher over the whole canvas, switched through the returned canvas
 * group.
 */
#include "ads/ads_blocking_layer.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Scripts::AD {

Engine::CanvasGroup& BuildAdsBlockingLayer(Engine::GameObject& canvas) {
    Engine::GameObject& layer = canvas.GetWorld().CreateObject("BlockingImage", &canvas);
    Engine::RectTransform::Of(layer).Stretch();
    auto& image = layer.AddComponent<Engine::Image>();
    // The clear colour hides the image, yet as a raycast target it can still catch the pointer
    // once the group blocks.
    image.SetColor(Engine::Color::Clear());
    image.SetRaycastTarget(true);
    auto& group = layer.AddComponent<Engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    return group;
}

}  // namespace Scripts::AD
