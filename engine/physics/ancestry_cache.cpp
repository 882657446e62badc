#include "engine/physics/ancestry_cache.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

AncestryCache::Ancestry AncestryCache::Above(const GameObject& object) {
    if (_world.StructureVersion() != _version) {
        _parents.clear();
        _version = _world.StructureVersion();
    }
    return Of(object.Parent());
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

bool AncestryCache::IsBody(const Component& component) { return _bodyTypes.Is(component); }

Rigidbody* AncestryCache::OwnBody(const GameObject& object) {
    // The first in component order, skipping those queued for destruction,
    // as GameObject::GetComponent does.
    for (auto& component : object.Components())
        if (!component->IsDestroyQueued() && _bodyTypes.Is(*component)) return static_cast<Rigidbody*>(component.get());
    return nullptr;
}

}  // namespace Engine
