/*
 * Adds a stretched, collider-bearing child to a panel, either directly or by wrapping a prefab's
 * builder so that the child comes with the built root.
 */
#include "app/templates/native_ad_cover.h"

#include "ads/native/box_collider_size_fitter_to_transform_size.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"

namespace Templates {

Engine::GameObject& AddNativeAdCover(Engine::GameObject& panel) {
    Engine::GameObject& cover = panel.GetWorld().CreateObject("NativeAdCover", &panel);
    cover.SetLayer(NATIVE_AD_COVER_LAYER);
    Engine::RectTransform::Of(cover).Stretch();
    cover.AddComponent<Engine::BoxCollider>();
    cover.AddComponent<Scripts::AD::Admob::BoxColliderSizeFitterToTransformSize>();
    return cover;
}

Engine::Prefab WithNativeAdCover(Engine::Prefab prefab) {
    // Taken out first because the member is overwritten below; the new lambda keeps its own copy.
    // An empty builder is skipped, which leaves a root with just the cover.
    auto build = std::move(prefab.build);
    prefab.build = [build](Engine::GameObject& root) {
        if (build) build(root);
        AddNativeAdCover(root);
    };
    return prefab;
}

}  // namespace Templates
