#pragma once

#include "engine/core/world.h"

namespace Templates {

// The layer of panels that switch the clicks of native ads beneath them off
// (admob_parameters.json's NativeDisablerLayer holds it).
inline constexpr int NATIVE_AD_COVER_LAYER = 8;

// Adds "NativeAdCover" to the panel: a child stretched over it on the
// covering layer, with a box collider that its
// BoxColliderSizeFitterToTransformSize sizes to the panel. It draws nothing
// and takes no taps.
Engine::GameObject& AddNativeAdCover(Engine::GameObject& panel);

// The template with a cover over its root.
Engine::Prefab WithNativeAdCover(Engine::Prefab prefab);

}  // namespace Templates
