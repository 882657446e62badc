#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/enabled_set.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/ancestry_cache.h"
#include "engine/physics/contact_set.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/placed_by_layout.h"

namespace Engine {

class Collider;
class IContactListener;
class Rigidbody;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The physics system of a world (World::System<Physics>()).
//
// Frame phases:
// - EarlyUpdate: rigid bodies move by their velocity and gravity on scaled
//   time (nothing moves at time scale 0).
// - PostLateUpdate: contacts are computed on the frame's final transforms.
//   Contacts that ended are reported first, then those that began, each
//   group in the order of the pair (the earlier collider first), to the
//   IContactListener components on both colliders' objects.
//
// A contact is a pair of simulated colliders whose shapes overlap (touching
// faces do not count, so side-by-side boxes are not in contact), whose layers
// collide, of which at least one belongs to a rigid body, and that do not
// belong to the same rigid body. A contact ends when the shapes part, when a
// collider is disabled, deactivated or destroyed; a collider's destruction
// ends its contacts at once, while both sides can still be read. Listeners
// on objects that are being destroyed are not called.
//
// Colliders on objects placed by a layout pass (see placed_by_layout.h: the
// interface's rectangles) take part like any other; once one has joined, its
// pass runs right before contacts are computed, so they follow the frame's
// final layout.
//
// Queries read the colliders' present transforms, so they see moves made
// earlier in the same frame. They list colliders in the order in which the
// colliders joined the system (the order they woke), a stable order that does
// not depend on distance; touching counts as overlapping.
class Physics : public FrameSystem {
public:
    static constexpr Vector3 DEFAULT_GRAVITY{0, -9.81f, 0};

    explicit Physics(World& world);

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity) { _gravity = gravity; }
    // What QueryTriggerInteraction::UseGlobal means; true by default.
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // The layer collision matrix for contacts (queries use their layer mask).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Colliders that overlap the sphere, on a layer in the mask. The pointers
    // are valid for the current call.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int32_t layerMask = LayerMask::ALL_LAYERS,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The contacts found by the last step.
    size_t ContactCount() const { return _contacts.Count(); }
    bool AreInContact(const Collider& a, const Collider& b) const;

    // Moves the rigid bodies by one frame time / finds contacts now; the frame
    // loop calls these in their phases.
    void StepBodies(float deltaTime);
    void StepContacts();

    void RunPhase(FramePhase phase) override;

    // Called by colliders and rigid bodies: Register when they wake, the
    // others from their enable and disable hooks (which run whenever a
    // component starts or stops being enabled on an active object).
    void Register(Collider& collider);
    void Register(Rigidbody& body);
    void OnColliderEnabled(Collider& collider);
    void OnColliderDisabled(Collider& collider);
    void OnBodyEnabled(Rigidbody& body);
    void OnBodyDisabled(Rigidbody& body);
    void OnColliderDestroyed(Collider& collider);

private:
    using Pair = ContactSet::Pair;
    struct Item;

    void CollectItems(std::vector<Item>& items);
    void Read(Collider& collider);
    void Notify(Collider& self, Collider& other, bool begin);
    static void Tell(IContactListener& listener, Collider& other, bool begin);
    void NotifyPair(const Pair& pair, bool begin);
    void NotifyPairs(const std::vector<Pair>& pairs, bool begin);
    bool LayersCollide(int a, int b) const;

    World& _world;
    Vector3 _gravity = DEFAULT_GRAVITY;
    bool _queriesHitTriggers = true;
    // The passes that place joined colliders, in the order first met; each
    // runs once before every contact step.
    std::vector<IPlacedByLayout::LayoutPass> _layoutPasses;
    std::array<uint32_t, LayerMask::LAYER_COUNT> _ignoredLayers{};
    uint64_t _nextSequence = 1;
    // Only the colliders and bodies that are enabled on active objects: a
    // scene with thousands of inactive ones (hidden list blocks) pays nothing
    // per frame for them. Both list in the order in which they joined (woke).
    EnabledSet<Collider> _enabledColliders;
    EnabledSet<Rigidbody> _enabledBodies;
    ContactSet _contacts;
    AncestryCache _ancestry{_world};
};

}  // namespace Engine
