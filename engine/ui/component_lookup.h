#pragma once

#include "engine/core/game_object.h"

namespace Engine {

// The first component of exactly type T (a final class) on the object. The
// interface passes look up rects, groups and scroll views on every object of
// the tree each frame; an exact type test is far cheaper than a dynamic cast.
template <class T>
T* FindExactComponent(const GameObject& object) {
    for (const auto& component : object.Components())
        if (component->ExactType() == TypeTagOf<T>()) return static_cast<T*>(component.get());
    return nullptr;
}

}  // namespace Engine
