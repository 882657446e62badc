#include "engine/physics/ancestry_cache.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

AncestryCache::Ancestry AncestryCache::Above(const GameObject& object) {
    if (_world.StructureVersion() != _version) {
        _parents.clear();
        _lastParent = nullptr;
        _version = _world.StructureVersion();
    }
    // Colliders are asked about in the order they woke, siblings one after
    // another: most ask about the parent asked about just before.
    const GameObject* parent = object.Parent();
    if (!parent || parent != _lastParent) {
        _lastParent = parent;
        _lastAncestry = Of(parent);
    }
    return _lastAncestry;
}

AncestryCache::Ancestry AncestryCache::Of(const GameObject* object) {
    if (!object) return {};
    if (auto it = _parents.find(object); it != _parents.end()) return it->second;
    Ancestry above = Of(object->Parent());
    Rigidbody* own = OwnBody(*object);
    Ancestry ancestry{own ? own : above.body, object->IsDestroyQueued() || above.beingDestroyed};
    _parents.emplace(object, ancestry);
    return ancestry;
}

Rigidbody* AncestryCache::OwnBody(const GameObject& object) {
    // The first in component order, skipping those queued for destruction,
    // as GameObject::GetComponent does.
    for (auto& component : object.Components())
        if (!component->IsDestroyQueued())
            if (auto* body = component->As<Rigidbody>()) return body;
    return nullptr;
}

}  // namespace Engine
