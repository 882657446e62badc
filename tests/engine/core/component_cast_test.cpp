// GetComponent and its kin answer as dynamic_cast does, for every class a
// component may be made as and every type it is asked for, also when the
// answers are remembered per class and many classes share the memory.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::World;

class IListener {
public:
    virtual ~IListener() = default;
    virtual int Heard() const = 0;
};
class IPlaced {
public:
    virtual ~IPlaced() = default;
    int place = 7;
};

class Body : public Component {};
class HeavyBody : public Body {};
class ListeningBody final : public Body, public IListener {
    int Heard() const override { return 1; }
};
// The interface first and a large member before the component part, so that
// its parts lie far from the start of the object.
class PlacedListener : public IPlaced, public Component, public IListener {
    int Heard() const override { return 2; }
    char padding[200] = {};
};
class Shared : public virtual Component {};
class SharedListener final : public Shared, public IListener {
    int Heard() const override { return 3; }
};
class Plain final : public Component {};

// Classes enough to share the per-class memory.
template <int N>
class Numbered : public Component, public IListener {
    int Heard() const override { return N; }
};

template <class T>
void ExpectSameAsDynamicCast(GameObject& object, const char* asked) {
    for (auto& component : object.Components())
        EXPECT_EQ(component->As<T>(), dynamic_cast<T*>(component.get()))
            << asked << " of " << component->TypeName() << " #" << (&component - &object.Components()[0]);
}

template <int... N>
void AddNumbered(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Numbered<N>>(), ...);
}

TEST(ComponentCastTest, AsAnswersAsDynamicCastForEveryClassAndTarget) {
    World world;
    GameObject& object = world.CreateObject("Object");
    object.AddComponent<Body>();
    object.AddComponent<HeavyBody>();
    object.AddComponent<ListeningBody>();
    object.AddComponent<PlacedListener>();
    object.AddComponent<SharedListener>();
    object.AddComponent<Plain>();
    AddNumbered(object, std::make_integer_sequence<int, 40>{});
    for (int round = 0; round < 3; ++round) {  // the first asks, the next remember
        ExpectSameAsDynamicCast<Body>(object, "Body");
        ExpectSameAsDynamicCast<HeavyBody>(object, "HeavyBody");
        ExpectSameAsDynamicCast<ListeningBody>(object, "ListeningBody");
        ExpectSameAsDynamicCast<IListener>(object, "IListener");
        ExpectSameAsDynamicCast<const IListener>(object, "const IListener");
        ExpectSameAsDynamicCast<IPlaced>(object, "IPlaced");
        ExpectSameAsDynamicCast<Shared>(object, "Shared");
        ExpectSameAsDynamicCast<Plain>(object, "Plain");
        ExpectSameAsDynamicCast<SharedListener>(object, "SharedListener");
        ExpectSameAsDynamicCast<Numbered<39>>(object, "Numbered<39>");
    }
    // What the lookups return is usable as what was asked for.
    int heard = 0;
    for (IListener* listener : object.GetComponents<IListener>()) heard += listener->Heard();
    EXPECT_EQ(heard, 1 + 2 + 3 + 39 * 40 / 2);
    ASSERT_NE(object.GetComponent<IPlaced>(), nullptr);
    EXPECT_EQ(object.GetComponent<IPlaced>()->place, 7);
    EXPECT_EQ(object.GetComponents<Body>().size(), 3u);
}

TEST(ComponentCastTest, LookupsInParentsAndChildrenSkipComponentsOnTheirWayOut) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    auto& outer = parent.AddComponent<PlacedListener>();
    auto& inner = child.AddComponent<ListeningBody>();
    EXPECT_EQ(child.GetComponentInParent<IPlaced>(), static_cast<IPlaced*>(&outer));
    EXPECT_EQ(parent.GetComponentInChildren<Body>(), static_cast<Body*>(&inner));
    world.Destroy(inner);
    EXPECT_EQ(parent.GetComponentInChildren<Body>(), nullptr);
    EXPECT_EQ(parent.GetComponentsInChildren<IListener>().size(), 1u);
}

}  // namespace
