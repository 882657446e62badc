#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/physics/shapes.h"

namespace Engine {

class GameObject;
class IContactListener;
class ParentPoses;
class Rigidbody;

// Base of the shapes the physics system knows. A collider takes part in
// overlap queries and contacts while it is enabled, its object is active in
// the hierarchy and not being destroyed. It joins the physics system when it
// wakes; that order is the order in which queries list colliders.
class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) { _isTrigger = trigger; }

    // The rigid body on this object or its nearest parent, if any.
    Rigidbody* AttachedRigidbody() const;
    // Enabled, active in the hierarchy and not being destroyed.
    bool IsSimulated() const;
    // The shape in world space at the object's present transform.
    virtual WorldShape ComputeWorldShape() const = 0;
    // The same shape, with the parents' rotation and scale read from
    // `poses`, which the colliders of one contact step share.
    virtual WorldShape ComputeWorldShapeWith(ParentPoses& poses) const { return ComputeWorldShape(); }
    // The object or one of its parents is queued for destruction.
    static bool IsBeingDestroyed(const GameObject& object);
    // Position in the physics system's list; 0 until the collider wakes.
    uint64_t Sequence() const { return _sequence; }

    std::string TypeName() const override { return "Collider"; }

protected:
    // Shapes that override these hooks call them: they keep the physics
    // system's list of enabled colliders.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend class ContactSet;
    bool _isTrigger = false;
    uint64_t _sequence = 0;
    int _contactCount = 0;     // pairs it is in among the physics system's contacts (ContactSet keeps it)
    EnabledSlot _enabledSlot;  // among the physics system's enabled colliders; its place is the sequence
    // The physics system's reading of where this collider stands: its rigid
    // body, whether it is going, its object's contact listeners (how many,
    // and the first). Valid while the world's structure version it was read
    // at stands.
    uint64_t _readVersion = 0;
    Rigidbody* _body = nullptr;
    bool _beingDestroyed = false;
    int _listenerCount = 0;
    IContactListener* _firstListener = nullptr;
};

}  // namespace Engine
