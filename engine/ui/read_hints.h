#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/read_hint.h"

namespace Engine {

// Read hints for the interface walks. A page of thousands of fresh rows lies
// far beyond the caches, and each object's fields, its components and its
// children lie apart: asked for ahead, their loads overlap instead of each
// waiting for the one before.
namespace ReadHints {

// Every line that [start, start + bytes) touches.
inline void Lines(const void* start, size_t bytes) { PrefetchLines(start, bytes); }

// The object itself: the walks read its flags, component list, children and
// Transform, which lie across all its lines.
inline void Object(const GameObject& object) { Lines(&object, sizeof(GameObject)); }

// The object's components as far as the walks read them: the type of each,
// and the whole first one, which is the rect on interface objects. The
// object's own lines must be in already (asked for a step earlier), or the
// component list is waited for.
inline void Components(const GameObject& object) {
    constexpr size_t FIRST = 256;  // the fields of a rect the walks and its syncs read
    bool first = true;
    for (const auto& component : object.Components()) {
        if (first) Lines(component.get(), FIRST);
        else Prefetch(component.get());
        first = false;
    }
}

// While a walk that reads only the children themselves is at child `index`
// of `parent`: the objects four children on, the components of the active
// ones two on.
inline void AheadOfChild(const GameObject& parent, size_t index) {
    const size_t count = parent.ChildCount();
    if (index + 4 < count) Object(parent.Child(index + 4));
    if (index + 2 < count)
        if (const GameObject& next = parent.Child(index + 2); next.ActiveSelf()) Components(next);
}

// The same for a walk that goes down into the children with layout marks:
// also the grandchildren below those, one step behind their parents, so that
// a long list of new rows is read ahead row by row, while one whose rows are
// hidden or in line costs next to nothing.
inline void AheadOfSubtree(const GameObject& parent, size_t index) {
    const size_t count = parent.ChildCount();
    auto walked = [](const GameObject& child) { return child.ActiveSelf() && child.GetTransform().LayoutChanged(); };
    if (index + 4 < count) Object(parent.Child(index + 4));
    if (index + 3 < count)
        if (const GameObject& next = parent.Child(index + 3); walked(next))
            for (size_t i = 0; i < next.ChildCount(); ++i) Object(next.Child(i));
    if (index + 2 < count)
        if (const GameObject& next = parent.Child(index + 2); next.ActiveSelf()) {
            Components(next);
            if (walked(next))
                for (size_t i = 0; i < next.ChildCount(); ++i) Components(next.Child(i));
        }
}

}  // namespace ReadHints

}  // namespace Engine
