#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

Rigidbody& FrozenBody(GameObject& object) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    return body;
}

// A collider on "mover" under "middle" under "holder", overlapping a wall
// that has no body of its own, and a "carrier" body elsewhere in the tree:
// the pair touches exactly while the mover belongs to an enabled body.
struct Scene {
    TestSupport::TestWorld test;
    World& world = test.world;
    Physics& physics = world.System<Physics>();
    GameObject& holder = world.CreateObject("holder");
    GameObject& middle = world.CreateObject("middle", &holder);
    GameObject& mover = world.CreateObject("mover", &middle);
    GameObject& carrier = world.CreateObject("carrier");
    GameObject& wall = world.CreateObject("wall");
    BoxCollider& moverBox = mover.AddComponent<BoxCollider>();
    BoxCollider& wallBox = wall.AddComponent<BoxCollider>();

    Scene() { wall.GetTransform().SetPosition({0.5f, 0, 0}); }
    // What the contacts must follow: the walk up the parents, uncached.
    bool BodyByWalk() const {
        Rigidbody* body = moverBox.AttachedRigidbody();
        return body && body->Enabled();
    }
};

// Each change comes after a frame in which the physics system has read the
// mover's place; the next frame's contacts follow the change.
TEST(ContactReadsTest, TheBodyAColliderBelongsToFollowsEveryChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setUp;
        std::function<void(Scene&)> change;
        bool touchingAfter;
    };
    const Case cases[] = {
        {"body added on the object", [](Scene&) {}, [](Scene& s) { FrozenBody(s.mover); }, true},
        {"body added on an ancestor", [](Scene&) {}, [](Scene& s) { FrozenBody(s.holder); }, true},
        {"ancestor's body disabled", [](Scene& s) { FrozenBody(s.holder); },
         [](Scene& s) { s.holder.GetComponent<Rigidbody>()->SetEnabled(false); }, false},
        {"ancestor's body destroyed", [](Scene& s) { FrozenBody(s.holder); },
         [](Scene& s) { s.world.Destroy(*s.holder.GetComponent<Rigidbody>()); }, false},
        {"own disabled body hides the ancestor's",
         [](Scene& s) { FrozenBody(s.holder); },
         [](Scene& s) { FrozenBody(s.mover).SetEnabled(false); }, false},
        {"own disabled body destroyed uncovers the ancestor's",
         [](Scene& s) {
             FrozenBody(s.holder);
             FrozenBody(s.mover).SetEnabled(false);
         },
         [](Scene& s) { s.world.Destroy(*s.mover.GetComponent<Rigidbody>()); }, true},
        {"object moved under a body", [](Scene& s) { FrozenBody(s.carrier); },
         [](Scene& s) { s.mover.SetParent(&s.carrier); }, true},
        {"ancestor moved under a body", [](Scene& s) { FrozenBody(s.carrier); },
         [](Scene& s) { s.middle.SetParent(&s.carrier); }, true},
        {"object moved out from under a body", [](Scene& s) { FrozenBody(s.holder); },
         [](Scene& s) { s.mover.SetParent(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.setUp(scene);
        scene.world.Tick();
        ASSERT_EQ(scene.physics.AreInContact(scene.moverBox, scene.wallBox), scene.BodyByWalk());
        c.change(scene);
        scene.world.Tick();
        EXPECT_EQ(scene.BodyByWalk(), c.touchingAfter);
        EXPECT_EQ(scene.physics.AreInContact(scene.moverBox, scene.wallBox), c.touchingAfter);
    }
}

// Records "<tag> begin <other>" / "<tag> end <other>" in a shared log.
class TaggedRecorder : public Component, public IContactListener {
public:
    TaggedRecorder(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnContactBegin(Collider& other) override { Record("begin", other); }
    void OnContactEnd(Collider& other) override { Record("end", other); }
    std::function<void()> onBegin;

private:
    void Record(const char* what, Collider& other) {
        // Appended piece by piece: g++ 12 misreads a chain of + at -O3.
        std::string line = _tag;
        line += ' ';
        line += what;
        line += ' ';
        line += other.GetGameObject().Name();
        _log.push_back(line);
        if (onBegin && what[0] == 'b') onBegin();
    }
    std::vector<std::string>& _log;
    std::string _tag;
};

// The listeners told are the object's listeners at the time, also when they
// changed after the physics system first read the object.
TEST(ContactReadsTest, ListenersAddedOrRemovedAfterAContactBeganAreTheOnesTold) {
    struct Case {
        const char* name;
        int recordersAtStart;
        std::function<void(Scene&, std::vector<std::string>&)> change;
        std::vector<std::string> toldAtEnd;
    };
    const Case cases[] = {
        {"none, then one added", 0,
         [](Scene& s, std::vector<std::string>& log) { s.mover.AddComponent<TaggedRecorder>(log, "new"); },
         {"new end wall"}},
        {"one, then a second added", 1,
         [](Scene& s, std::vector<std::string>& log) { s.mover.AddComponent<TaggedRecorder>(log, "new"); },
         {"r0 end wall", "new end wall"}},
        {"two, then the first destroyed", 2,
         [](Scene& s, std::vector<std::string>&) { s.world.Destroy(*s.mover.GetComponent<TaggedRecorder>()); },
         {"r1 end wall"}},
        {"one, then destroyed", 1,
         [](Scene& s, std::vector<std::string>&) { s.world.Destroy(*s.mover.GetComponent<TaggedRecorder>()); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Scene scene;
        FrozenBody(scene.mover);
        for (int i = 0; i < c.recordersAtStart; ++i)
        {
            std::string tag = "r";
            tag += std::to_string(i);
            scene.mover.AddComponent<TaggedRecorder>(log, tag);
        }
        scene.world.Tick();
        ASSERT_EQ(log.size(), static_cast<size_t>(c.recordersAtStart));
        log.clear();
        c.change(scene, log);
        scene.world.Tick();  // destruction happens at the end of this frame
        scene.wall.GetTransform().SetPosition({5, 0, 0});
        scene.world.Tick();
        EXPECT_EQ(log, c.toldAtEnd);
    }
}

// A listener that destroys another object in the middle of a step: that
// object's listeners are not told of the pairs that come after.
TEST(ContactReadsTest, AnObjectDestroyedByAnEarlierListenerIsNotToldLaterInTheStep) {
    std::vector<std::string> log;
    TestSupport::TestWorld test;
    World& world = test.world;
    auto box = [&](const std::string& name, Vector3 position, GameObject* parent) -> GameObject& {
        GameObject& o = world.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>();
        return o;
    };
    // Pairs in sequence order: (first, panelA), then (second, panelB).
    GameObject& first = box("first", {0, 0, 0}, nullptr);
    FrozenBody(first);
    auto& trigger = first.AddComponent<TaggedRecorder>(log, "first");
    box("panelA", {0.5f, 0, 0}, nullptr);
    GameObject& second = box("second", {10, 0, 0}, nullptr);
    FrozenBody(second);
    second.AddComponent<TaggedRecorder>(log, "second");
    GameObject& holder = world.CreateObject("holder");
    GameObject& panelB = box("panelB", {10.5f, 0, 0}, &holder);
    panelB.AddComponent<TaggedRecorder>(log, "panelB");
    trigger.onBegin = [&] { world.Destroy(holder); };
    world.Tick();
    // panelB hears nothing; its collider's end at the frame's end reaches the other side.
    EXPECT_EQ(log, (std::vector<std::string>{"first begin panelA", "second begin panelB", "second end panelB"}));
}

}  // namespace
