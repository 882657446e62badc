#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/parent_poses.h"
#include "engine/core/read_hint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sweep_list.h"

namespace Engine {
namespace {

// Colliders wider than this many times the median width are tested against
// every query instead of through the sorted sweep, so one large floor does not
// widen every search window.
constexpr float OVERSIZED_FACTOR = 4.0f;

// How many colliders ahead a walk over thousands of them asks for the
// memory it will read: colliders, their objects and the objects' components
// lie apart, and asked for ahead their loads overlap instead of each waiting
// for the one before.
constexpr size_t PREFETCH_AHEAD = 24;

// In stages, each reading only what an earlier stage asked for: the
// collider, then its object, then the object's components. A stage that
// read a line asked for in the same call would wait for it.
void PrefetchForRead(const std::vector<Collider*>& colliders, size_t i) {
    const size_t n = colliders.size();
    if (i + 2 * PREFETCH_AHEAD < n) PrefetchWhole(colliders[i + 2 * PREFETCH_AHEAD]);
    if (i + PREFETCH_AHEAD < n) PrefetchWhole(&colliders[i + PREFETCH_AHEAD]->GetGameObject());
    if (i + PREFETCH_AHEAD / 2 < n)
        for (auto& component : colliders[i + PREFETCH_AHEAD / 2]->GetGameObject().Components())
            Prefetch(component.get());
}

// The colliders of the pair `ahead` places on: thousands of pairs begin in a
// frame that shows a long list.
void PrefetchColliders(const std::vector<ContactSet::Pair>& pairs, size_t i, size_t ahead) {
    if (i + ahead >= pairs.size()) return;
    const ContactSet::Pair& pair = pairs[i + ahead];
    for (const Collider* c : {pair.a.Get(), pair.b.Get()})
        if (c) PrefetchWhole(c);
}

float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The axis (0 x, 1 y, 2 z) along which the items' centres vary the most.
// Variance rather than range, so one far-off collider does not pick the axis.
template <class Item>
int SpreadAxis(const std::vector<Item>& items) {
    if (items.size() < 2) return 0;
    double sum[3] = {}, squares[3] = {};
    for (auto& item : items)
        for (int axis = 0; axis < 3; ++axis) {
            double v = Along(item.shape.center, axis);
            sum[axis] += v;
            squares[axis] += v * v;
        }
    int best = 0;
    double bestSpread = -1;
    for (int axis = 0; axis < 3; ++axis) {
        double mean = sum[axis] / items.size();
        double spread = squares[axis] / items.size() - mean * mean;
        if (spread > bestSpread) {
            best = axis;
            bestSpread = spread;
        }
    }
    return best;
}

}  // namespace

struct Physics::Item {
    Collider* collider;
    uint64_t sequence;
    WorldShape shape;
    const Rigidbody* body;
    int layer;
};

Physics::Physics(World& world) : _world(world) {}

void Physics::RunPhase(FramePhase phase) {
    if (phase == FramePhase::EarlyUpdate)
        StepBodies(_world.GetClock().DeltaTime());
    else if (phase == FramePhase::PostLateUpdate) {
        // Colliders placed by a layout follow the frame's final one.
        for (IPlacedByLayout::LayoutPass pass : _layoutPasses) pass(_world);
        StepContacts();
    }
}

void Physics::Register(Collider& collider) {
    if (collider._sequence != 0) return;
    collider._sequence = _nextSequence++;
    collider._enabledSlot.place = collider._sequence;
    if (const auto* placed = collider.GetGameObject().GetComponent<const IPlacedByLayout>()) {
        IPlacedByLayout::LayoutPass pass = placed->PlacingLayout();
        if (std::find(_layoutPasses.begin(), _layoutPasses.end(), pass) == _layoutPasses.end())
            _layoutPasses.push_back(pass);
    }
}

void Physics::OnColliderEnabled(Collider& collider) {
    Register(collider);
    _enabledColliders.Add(collider, collider._enabledSlot);
}

void Physics::OnColliderDisabled(Collider& collider) { _enabledColliders.Remove(collider._enabledSlot); }

void Physics::Register(Rigidbody& body) { _enabledBodies.Reserve(body._enabledSlot); }

void Physics::OnBodyEnabled(Rigidbody& body) { _enabledBodies.Add(body, body._enabledSlot); }

void Physics::OnBodyDisabled(Rigidbody& body) { _enabledBodies.Remove(body._enabledSlot); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerB < 0 || layerA >= LayerMask::LAYER_COUNT || layerB >= LayerMask::LAYER_COUNT) return;
    auto set = [&](int row, int column) {
        if (ignore)
            _ignoredLayers[row] |= 1u << column;
        else
            _ignoredLayers[row] &= ~(1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool Physics::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= LayerMask::LAYER_COUNT || b >= LayerMask::LAYER_COUNT) return true;
    return (_ignoredLayers[a] & (1u << b)) == 0;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    WorldShape query = WorldShape::Sphere(center, radius);
    std::vector<Collider*> result;
    for (Collider* c : _enabledColliders.Live()) {
        if (!c->IsSimulated() || (c->IsTrigger() && !hitTriggers)) continue;
        if (!LayerMask::Contains(layerMask, c->GetGameObject().Layer())) continue;
        WorldShape shape = c->ComputeWorldShape();
        if (BoundsOverlap(query, shape) && ShapesOverlap(query, shape, Touching::Counts)) result.push_back(c);
    }
    return result;
}

void Physics::StepBodies(float deltaTime) {
    // The bodies present at the start move (a move may wake new ones, or
    // switch others off); each is read through its handle when its turn comes.
    std::vector<Handle<Rigidbody>> bodies;
    for (Rigidbody* body : _enabledBodies.Live()) bodies.emplace_back(body);
    for (auto& handle : bodies) {
        Rigidbody* body = handle.Get();
        if (!body || !body->IsActiveAndEnabled() || Collider::IsBeingDestroyed(body->GetGameObject())) continue;
        body->Integrate(deltaTime, _gravity);
    }
}

void Physics::CollectItems(std::vector<Item>& items) {
    std::vector<Collider*> live = _enabledColliders.Live();
    items.reserve(live.size());
    ParentPoses poses;  // nothing moves during the walk
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchForRead(live, i);
        Collider* c = live[i];
        // IsSimulated and AttachedRigidbody, read once per structure version.
        const GameObject& object = c->GetGameObject();
        if (!c->Enabled() || !object.ActiveInHierarchy()) continue;
        Read(*c);
        if (c->_beingDestroyed) continue;
        const Rigidbody* body = c->_body && c->_body->Enabled() ? c->_body : nullptr;
        items.push_back({c, c->Sequence(), c->ComputeWorldShapeWith(poses), body, object.Layer()});
    }
}

void Physics::Read(Collider& collider) {
    const uint64_t version = _world.StructureVersion();
    if (collider._readVersion == version) return;
    const GameObject& object = collider.GetGameObject();
    AncestryCache::Ancestry above = _ancestry.Above(object);
    // One pass over the object's components: the first rigid body not
    // queued for destruction (as GetComponent finds it) and any listener.
    Rigidbody* own = nullptr;
    collider._listenerCount = 0;
    collider._firstListener = nullptr;
    for (auto& component : object.Components()) {
        if (!own && !component->IsDestroyQueued()) own = component->As<Rigidbody>();
        if (auto* listener = component->As<IContactListener>(); listener && collider._listenerCount++ == 0)
            collider._firstListener = listener;
    }
    collider._body = own ? own : above.body;
    collider._beingDestroyed = object.IsDestroyQueued() || above.beingDestroyed;
    collider._readVersion = version;
}

void Physics::StepContacts() {
    std::vector<Item> items;
    CollectItems(items);

    // Sweep structure: ordinary colliders sorted by their low bound along the
    // axis on which their centres spread the most (a tall column sweeps along
    // y), large ones apart. The axis only picks candidates; the pairs found
    // and their order do not depend on it.
    const int axis = SpreadAxis(items);
    auto low = [axis](const Item& item) { return Along(item.shape.boundsMin, axis); };
    auto high = [axis](const Item& item) { return Along(item.shape.boundsMax, axis); };
    std::vector<float> widths;
    widths.reserve(items.size());
    for (auto& item : items) widths.push_back(high(item) - low(item));
    float limit = 0;
    if (!widths.empty()) {
        auto middle = widths.begin() + widths.size() / 2;
        std::nth_element(widths.begin(), middle, widths.end());
        limit = *middle * OVERSIZED_FACTOR;
    }
    std::vector<SweepList::Extent> extents;
    std::vector<size_t> oversized;
    extents.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        float width = high(items[i]) - low(items[i]);
        if (width > limit && limit > 0)
            oversized.push_back(i);
        else
            extents.push_back({low(items[i]), high(items[i]), static_cast<uint32_t>(i)});
    }
    SweepList sweep;
    sweep.Assign(std::move(extents));

    std::vector<ContactSet::Found> found;
    auto consider = [&](const Item& self, const Item& other) {
        if (&self == &other) return;
        // Two bodies' pair is taken once, from the earlier collider.
        if (other.body && other.sequence < self.sequence) return;
        if (self.body == other.body) return;
        if (!LayersCollide(self.layer, other.layer)) return;
        if (!BoundsOverlap(self.shape, other.shape) || !ShapesOverlap(self.shape, other.shape, Touching::DoesNotCount))
            return;
        const Item& first = self.sequence < other.sequence ? self : other;
        const Item& second = self.sequence < other.sequence ? other : self;
        found.push_back({{first.sequence, second.sequence}, first.collider, second.collider});
    };
    for (auto& self : items) {
        if (!self.body) continue;
        sweep.ForEachMeeting(low(self), high(self), [&](uint32_t i) { consider(self, items[i]); });
        for (size_t i : oversized) consider(self, items[i]);
    }

    std::vector<Pair> ended, begun;
    _contacts.Replace(std::move(found), ended, begun);
    NotifyPairs(ended, false);
    NotifyPairs(begun, true);
}

void Physics::NotifyPairs(const std::vector<Pair>& pairs, bool begin) {
    for (size_t i = 0; i < pairs.size(); ++i) {
        PrefetchColliders(pairs, i, PREFETCH_AHEAD);
        // Then what the listeners read: the listener, and the objects, whose
        // fields a listener reads about the other collider lie apart.
        if (i + PREFETCH_AHEAD / 2 < pairs.size()) {
            const Pair& ahead = pairs[i + PREFETCH_AHEAD / 2];
            for (const Collider* c : {ahead.a.Get(), ahead.b.Get()})
                if (c) {
                    PrefetchWhole(&c->GetGameObject());
                    if (c->_readVersion == _world.StructureVersion() && c->_firstListener) Prefetch(c->_firstListener);
                }
        }
        NotifyPair(pairs[i], begin);
    }
}

bool Physics::AreInContact(const Collider& a, const Collider& b) const {
    using Key = ContactSet::Key;
    return _contacts.Contains(a.Sequence() < b.Sequence() ? Key{a.Sequence(), b.Sequence()}
                                                          : Key{b.Sequence(), a.Sequence()});
}

void Physics::OnColliderDestroyed(Collider& collider) {
    // Most colliders that go touch nothing: a list page closing takes
    // thousands of them at once.
    if (collider._contactCount == 0) return;
    std::vector<Pair> ended = _contacts.EndAllOf(collider.Sequence());
    for (auto& pair : ended) NotifyPair(pair, false);
}

void Physics::NotifyPair(const Pair& pair, bool begin) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;
    Notify(*a, *b, begin);
    // A listener may have destroyed a collider outright (scene load).
    a = pair.a.Get();
    b = pair.b.Get();
    if (a && b) Notify(*b, *a, begin);
}

void Physics::Notify(Collider& self, Collider& other, bool begin) {
    Read(self);
    if (self._beingDestroyed || self._listenerCount == 0) return;
    // One listener (the common case) is live now, as is `other`.
    if (self._listenerCount == 1) {
        Tell(*self._firstListener, other, begin);
        return;
    }
    // Several: each is looked up again before its turn, since one may
    // destroy another or the other collider outright.
    std::vector<Handle<Component>> listeners;
    for (auto& component : self.GetGameObject().Components())
        if (component->As<IContactListener>()) listeners.emplace_back(component.get());
    Handle<Collider> otherHandle(&other);
    for (auto& handle : listeners) {
        Component* component = handle.Get();
        Collider* live = otherHandle.Get();
        if (component && live) Tell(*component->As<IContactListener>(), *live, begin);
    }
}

void Physics::Tell(IContactListener& listener, Collider& other, bool begin) {
    World::RunGuarded([&] {
        if (begin)
            listener.OnContactBegin(other);
        else
            listener.OnContactEnd(other);
    });
}

}  // namespace Engine
