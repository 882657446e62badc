#pragma once

#include <cstdint>
#include <unordered_map>


namespace Engine {

class GameObject;
class Rigidbody;
class World;

// What the physics system reads from an object's chain of parents: the rigid
// body the object's colliders belong to and whether the object is going.
// Sibling colliders share their parents' answers, so a frame with thousands
// of colliders under a few hundred parents walks each parent once. The
// answers hold while the world's structure version stands (every change of
// parents, components or destruction marks bumps it); they are dropped then.
// What the object itself carries is the asker's to combine (see Above).
class AncestryCache {
public:
    struct Ancestry {
        // The nearest rigid body on the object or a parent, as
        // Collider::AttachedRigidbody finds it (enabled or not).
        Rigidbody* body = nullptr;
        // The object or a parent is queued for destruction.
        bool beingDestroyed = false;
    };

    explicit AncestryCache(World& world) : _world(world) {}

    // The answer for the parents of `object`, which it inherits unless it
    // carries a body or a destruction mark of its own.
    Ancestry Above(const GameObject& object);

private:
    Ancestry Of(const GameObject* object);
    // The object's own first rigid body, as GameObject::GetComponent finds it.
    Rigidbody* OwnBody(const GameObject& object);

    World& _world;
    uint64_t _version = 0;
    std::unordered_map<const GameObject*, Ancestry> _parents;
    const GameObject* _lastParent = nullptr;  // the last one asked about, and its answer
    Ancestry _lastAncestry;
};

}  // namespace Engine
