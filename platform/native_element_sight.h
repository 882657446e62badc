#pragma once

#include "engine/core/math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Platform {

// Whether a person sees a native advertisement's element at a screen point
// (pixels, origin bottom-left): the element is drawn there, inside its clip
// rect (a scroll view's visible area), not transparent, and nothing outside
// the advertisement's own block is drawn over that point or catches the
// pointer there (a page, panel, header, banner, creative or form).
bool IsNativeElementSeenAt(Engine::World& world, const Engine::GameObject& element, const Engine::GameObject* block,
                           Engine::Vector2 point);

}  // namespace Platform
