/*
 * Checks physics contacts from the outside: which colliders touch, which listeners hear of it, and
 * in what order. Most tests place boxes, tick the world so that physics finds the pairs, and
 * compare the log that the recorders on the objects wrote with the expected lines. Then they move,
 * disable or destroy something and tick again, as changes show up in the log only through a frame.
 * The log is emptied between steps, so each check covers just the callbacks since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Records "begin:<other>" and "end:<other>" with the object it sits on.
class ContactRecorder : public Component, public IContactListener {
public:
    // The recorder keeps a reference, so the log must outlive the object it sits on.
    explicit ContactRecorder(std::vector<std::string>& log) : _log(log) {}
    void OnContactBegin(Collider& other) override { Record("begin", other); }
    void OnContactEnd(Collider& other) override { Record("end", other); }

private:
    void Record(const char* what, Collider& other) {
        _log.push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
    }
    std::vector<std::string>& _log;
};

// "b7": the names of the many boxes. Appended rather than prefixed, which
// g++ 12's array-bounds analysis misreads at -O3.
std::string Numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

class ContactsTest : public ::testing::Test {
protected:
    // Makes a box with a recorder and, on request, a body. The body has no gravity and is frozen
    // on all axes, so overlapping boxes are not pushed apart and only the test moves them.
    GameObject& Box(const std::string& name, Vector3 position, bool body) {
        GameObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>();
        if (body) {
            auto& rb = o.AddComponent<Rigidbody>();
            rb.SetUseGravity(false);
            rb.SetConstraints(RigidbodyConstraints::FreezeAll);
        }
        o.AddComponent<ContactRecorder>(log);
        return o;
    }
    // Hands over the lines so far and leaves the log empty for the next step.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Declared before the world and so destroyed after it, because the recorders in the world
    // write to this log by reference.
    std::vector<std::string> log;
    TestSupport::TestWorld test;
    World& world = test.world;
    Physics& physics = world.System<Physics>();
};

TEST_F(ContactsTest, BeginAndEndReachBothSidesOnceWhileShapesOverlap) {
    Box("body", {0, 0, 0}, true);
    GameObject& panel = Box("panel", {0.5f, 0, 0}, false);
    world.Tick();
    // The body was created before the panel, so its side is told first.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body begin panel", "panel begin body"}));
    // An overlap that merely goes on is not reported again.
    world.Tick(3);
    EXPECT_TRUE(TakeLog().empty());
    // Side by side (faces touching) is no contact.
    panel.GetTransform().SetPosition({1, 0, 0});
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body end panel", "panel end body"}));
    EXPECT_EQ(physics.ContactCount(), 0u);
}

TEST_F(ContactsTest, PairsNeedARigidBodyOnOneSideAndNotTheSameBody) {
    Box("staticA", {0, 0, 0}, false);
    // The two static boxes overlap by 0.8, but neither belongs to a body, so they make no pair.
    Box("staticB", {0.2f, 0, 0}, false);
    // Two colliders of one body never touch each other.
    GameObject& body = Box("body", {10, 0, 0}, true);
    // The part has no body of its own and counts as belonging to its parent's; its sphere lies at
    // the centre of the parent's box.
    GameObject& part = world.CreateObject("part", &body);
    part.AddComponent<SphereCollider>();
    world.Tick();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(physics.ContactCount(), 0u);
}

TEST_F(ContactsTest, IgnoredLayersDoNotTouch) {
    GameObject& a = Box("a", {0, 0, 0}, true);
    GameObject& b = Box("b", {0.5f, 0, 0}, false);
    a.SetLayer(5);
    b.SetLayer(7);
    // The layers are set as (7, 5), read as (5, 7) and released as (5, 7), so their order must not
    // matter.
    physics.IgnoreLayerCollision(7, 5);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(5, 7));
    world.Tick();
    EXPECT_TRUE(TakeLog().empty());
    physics.IgnoreLayerCollision(5, 7, false);
    // Nothing has moved since the last frame; lifting the rule alone lets the pair begin, with one
    // line from each side.
    world.Tick();
    EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(ContactsTest, DisablingOrDeactivatingEndsAndRestoringBeginsAgain) {
    Box("body", {0, 0, 0}, true);
    GameObject& panel = Box("panel", {0.5f, 0, 0}, false);
    world.Tick();
    TakeLog();
    panel.GetComponent<BoxCollider>()->SetEnabled(false);
    world.Tick();
    // The panel's own recorder is told as well, although its collider is disabled by now.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body end panel", "panel end body"}));
    panel.GetComponent<BoxCollider>()->SetEnabled(true);
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body begin panel", "panel begin body"}));
    panel.SetActive(false);
    world.Tick();
    // Deactivating the whole object acts in the same way: its recorder still hears the end.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body end panel", "panel end body"}));
}

TEST_F(ContactsTest, DestroyedObjectEndsItsContactsWhileTheOtherSideCanReadIt) {
    Box("body", {0, 0, 0}, true);
    GameObject& holder = world.CreateObject("holder");
    GameObject& child = Box("child", {0.5f, 0, 0}, false);
    child.SetParent(&holder);
    world.Tick();
    TakeLog();
    world.Destroy(holder);  // the collider's parent, not the collider's object
    world.Tick();
    // Only the body is told, as the child goes down together with its holder. The line contains
    // the child's name, so the child must still be readable during the callback.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body end child"}));
    world.Tick();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(physics.ContactCount(), 0u);
}

TEST_F(ContactsTest, DestroyedColliderEndsTheContactsItHasAfterChangingPartners) {
    Box("left", {0, 0, 0}, true);
    Box("right", {5, 0, 0}, true);
    GameObject& panel = Box("panel", {0.5f, 0, 0}, false);
    world.Tick();
    TakeLog();
    // At 4.5 the panel has left the box at 0 and overlaps the one at 5. Both changes fall into one
    // frame, and the end is reported before the beginning.
    panel.GetTransform().SetPosition({4.5f, 0, 0});
    world.Tick();
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"left end panel", "panel end left", "right begin panel", "panel begin right"}));
    // Only the collider is destroyed. The panel's object and recorder live on, so both sides are
    // told.
    world.Destroy(*panel.GetComponent<BoxCollider>());
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"right end panel", "panel end right"}));
    EXPECT_EQ(physics.ContactCount(), 0u);
}

// Destructions over several frames, with contacts changing between them:
// each ends exactly the contacts its collider has at that time.
TEST_F(ContactsTest, DestructionsAcrossFramesEndTheContactsOfTheirTime) {
    GameObject& left = Box("left", {0, 0, 0}, true);
    Box("right", {5, 0, 0}, true);
    GameObject& p1 = Box("p1", {0.5f, 0, 0}, false);
    GameObject& p2 = Box("p2", {-0.5f, 0, 0}, false);
    Box("p3", {0, 0.5f, 0}, false);
    world.Tick();
    // All three panels overlap "left". Where panels overlap each other, as p1 and p3 do, they do
    // not count, because neither has a body.
    EXPECT_EQ(physics.ContactCount(), 3u);
    TakeLog();
    world.Destroy(*p1.GetComponent<BoxCollider>());
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left end p1", "p1 end left"}));
    // Moves p2 from "left" to "right", so its destruction below must end the new contact and not
    // the old one.
    p2.GetTransform().SetPosition({4.5f, 0, 0});
    world.Tick();
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"left end p2", "p2 end left", "right begin p2", "p2 begin right"}));
    // Two in one frame: the body with its last panel, then that panel's new partner.
    world.Destroy(*p2.GetComponent<BoxCollider>());
    world.Destroy(*left.GetComponent<BoxCollider>());
    world.Tick();
    // The ends come in the order of the Destroy calls, p2 before "left", and not in the order of
    // creation. Within each pair the earlier collider still comes first.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"right end p2", "p2 end right", "left end p3", "p3 end left"}));
    EXPECT_EQ(physics.ContactCount(), 0u);
    world.Tick();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContactsTest, ComponentDestroyedAloneEndsItsContactsAtItsDestruction) {
    GameObject& body = Box("body", {0, 0, 0}, true);
    GameObject& panel = Box("panel", {0.5f, 0, 0}, false);
    world.Tick();
    TakeLog();
    world.Destroy(*panel.GetComponent<BoxCollider>());
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"body end panel", "panel end body"}));
    // A collider is never in contact with itself. The panel's collider no longer exists at this
    // point, so it cannot be asked about.
    EXPECT_FALSE(physics.AreInContact(*body.GetComponent<BoxCollider>(), *body.GetComponent<BoxCollider>()));
    EXPECT_EQ(physics.ContactCount(), 0u);
}

// Either collider of a pair, the earlier or the later one, ends the pair at
// its destruction, whether the pair began in the last frame or long before,
// and whether it had another partner before.
TEST(ContactDestructionTest, EitherColliderOfAPairEndsItAtItsDestruction) {
    // Names the collider to destroy, the frames the pair has existed by then, and whether "left"
    // had touched the box "other" before it met "right".
    struct Case {
        const char* destroyed;
        int framesTogether;
        bool partnerBefore;  // "left" touched "right" first, then moved away
    };
    const Case cases[] = {
        {"left", 1, false}, {"left", 3, false}, {"right", 1, false}, {"right", 3, false},
        {"left", 1, true},  {"right", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destroyed << ", " << c.framesTogether << " frames"
                                        << (c.partnerBefore ? ", after another partner" : ""));
        std::vector<std::string> log;
        TestSupport::TestWorld test;
        World& world = test.world;
        auto box = [&](const char* name, Vector3 position) -> GameObject& {
            GameObject& o = world.CreateObject(name);
            o.GetTransform().SetPosition(position);
            o.AddComponent<BoxCollider>();
            auto& body = o.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetConstraints(RigidbodyConstraints::FreezeAll);
            o.AddComponent<ContactRecorder>(log);
            return o;
        };
        // With an earlier partner, "left" starts at 10, overlapping "other" at 10.5 and well away
        // from "right" at 0.5.
        GameObject& left = box("left", {c.partnerBefore ? 10.0f : 0.0f, 0, 0});
        GameObject& right = box("right", {0.5f, 0, 0});
        if (c.partnerBefore) {
            box("other", {10.5f, 0, 0});
            world.Tick();
            left.GetTransform().SetPosition({0, 0, 0});
        }
        // The first of these frames begins the pair of "left" and "right" and, where there was
        // another partner, also ends the old pair.
        world.Tick(c.framesTogether);
        // Drops the lines from the beginnings, and from the change of partner, so that only the
        // destruction is compared.
        log.clear();
        GameObject& destroyed = std::string(c.destroyed) == "left" ? left : right;
        world.Destroy(*destroyed.GetComponent<BoxCollider>());
        world.Tick();
        // Both are told at once, the earlier collider first, as in any ending.
        EXPECT_EQ(log, (std::vector<std::string>{"left end right", "right end left"}));
        EXPECT_EQ(world.System<Physics>().ContactCount(), 0u);
    }
}

TEST_F(ContactsTest, ManyCollidersFindExactlyTheOverlappingPairs) {
    // A row of static boxes 1.5 apart and bodies placed between neighbours:
    // each body overlaps the two boxes next to it and nothing else, also with
    // one very wide static floor that overlaps everything.
    std::vector<GameObject*> statics;
    // The boxes are 1 wide and 1.5 apart, which leaves gaps of 0.5 between neighbours.
    for (int i = 0; i < 40; ++i) statics.push_back(&Box(Numbered("s", i), {i * 1.5f, 0, 0}, false));
    GameObject& floor = world.CreateObject("floor");
    // The floor covers x from -500 to 500, and y from -0.6 to -0.4, where it cuts into the lower
    // edge of the boxes at -0.5.
    floor.AddComponent<BoxCollider>().SetSize({1000, 0.2f, 1});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    // Body 0 sits at 0.75 and spans 0.25 to 1.25, so it reaches into s0, which ends at 0.5, and
    // s1, which starts at 1. Body 1 starts at 1.75, so bodies do not touch each other.
    for (int i = 0; i < 39; ++i) Box(Numbered("b", i), {i * 1.5f + 0.75f, 0, 0}, true);
    world.Tick();
    // Each of the 39 bodies touches two boxes and the floor. The floor and the static boxes have
    // no bodies, so their overlaps add nothing.
    EXPECT_EQ(physics.ContactCount(), 39u * 3);
    auto* b0 = world.Find("b0")->GetComponent<BoxCollider>();
    EXPECT_TRUE(physics.AreInContact(*b0, *statics[0]->GetComponent<BoxCollider>()));
    // Asked with the two colliders the other way round, since the order of the arguments must not
    // matter.
    EXPECT_TRUE(physics.AreInContact(*statics[1]->GetComponent<BoxCollider>(), *b0));
    EXPECT_FALSE(physics.AreInContact(*b0, *statics[2]->GetComponent<BoxCollider>()));
    EXPECT_TRUE(physics.AreInContact(*b0, *floor.GetComponent<BoxCollider>()));
}

// The row above laid along each axis (plus one far-off box across it): the
// same pairs in the same callback order whichever way the colliders spread.
TEST(ContactsAlongAxesTest, ARowAlongAnyAxisFindsTheSamePairsInTheSameOrder) {
    // The row runs along the step, the floor is long on the same axis, and the outlier lies 500
    // away on another one.
    struct Case {
        const char* name;
        Vector3 step;
        Vector3 floorSize;
        Vector3 outlier;
    };
    const Case cases[] = {
        {"x", {1.5f, 0, 0}, {1000, 0.2f, 1}, {0, 0, 500}},
        {"y", {0, 1.5f, 0}, {0.2f, 1000, 1}, {500, 0, 0}},
        {"z", {0, 0, 1.5f}, {0.2f, 1, 1000}, {0, 500, 0}},
    };
    // Kept outside the loop: the first axis fills it, and the other two are compared with it.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        TestSupport::TestWorld test;
        World& world = test.world;
        auto box = [&](const std::string& name, Vector3 position, bool body) {
            GameObject& o = world.CreateObject(name);
            o.GetTransform().SetPosition(position);
            o.AddComponent<BoxCollider>();
            if (body) {
                auto& rb = o.AddComponent<Rigidbody>();
                rb.SetUseGravity(false);
                rb.SetConstraints(RigidbodyConstraints::FreezeAll);
            }
            o.AddComponent<ContactRecorder>(log);
        };
        // Bodies first in half the row, so the earlier collider of a pair is
        // sometimes the body and sometimes the static box.
        for (int i = 0; i < 20; ++i) box(Numbered("b", i), c.step * (i * 1.0f + 0.5f), true);
        // The static boxes are created between the two halves of the bodies. So b0 comes before s0
        // and s1 in the callbacks, while b20 comes after s20 and s21.
        for (int i = 0; i < 40; ++i) box(Numbered("s", i), c.step * static_cast<float>(i), false);
        for (int i = 20; i < 39; ++i) box(Numbered("b", i), c.step * (i * 1.0f + 0.5f), true);
        GameObject& floor = world.CreateObject("floor");
        floor.AddComponent<BoxCollider>().SetSize(c.floorSize);
        // Moves the floor 0.6 back along the row. It still reaches 499.4 forwards, far past the
        // last box at 58.5.
        floor.GetTransform().SetPosition(c.step * -0.4f);
        // The outlier has a body and a recorder but overlaps nothing, so it adds neither a contact
        // nor a line to the log.
        box("outlier", c.outlier, true);
        world.Tick();
        Physics& physics = world.System<Physics>();
        EXPECT_EQ(physics.ContactCount(), 39u * 3);
        auto* b0 = world.Find("b0")->GetComponent<BoxCollider>();
        EXPECT_TRUE(physics.AreInContact(*b0, *world.Find("s1")->GetComponent<BoxCollider>()));
        EXPECT_FALSE(physics.AreInContact(*b0, *world.Find("s2")->GetComponent<BoxCollider>()));
        EXPECT_TRUE(physics.AreInContact(*b0, *floor.GetComponent<BoxCollider>()));
        // Each body hears three beginnings, two from boxes and one from the floor, and its two
        // boxes hear one each: five lines per body, 195 in all.
        ASSERT_EQ(log.size(), 39u * 5);  // the floor has no listener of its own
        if (expected.empty())
            expected = log;
        else
            EXPECT_EQ(log, expected);
    }
}

// A listener whose count goes up and down with covering panels, as a click
// guard would use it.
class CoverCounter : public Component, public IContactListener {
public:
    int count = 0;
    void OnContactBegin(Collider& other) override {
        if (other.GetGameObject().Layer() == 8) ++count;
    }
    void OnContactEnd(Collider& other) override {
        if (other.GetGameObject().Layer() == 8) --count;
    }
};

TEST_F(ContactsTest, TwoCoveringPanelsCountUntilBothHaveLeft) {
    GameObject& guard = world.CreateObject("guard");
    // The guard spans x from -50 to 50. The panels span -20 to 80 and -80 to 20, so each overlaps
    // it; they also overlap each other, but have no bodies and make no pair.
    guard.AddComponent<BoxCollider>().SetSize({100, 40, 1});
    auto& rb = guard.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(RigidbodyConstraints::FreezeAll);
    auto& counter = guard.AddComponent<CoverCounter>();
    auto panel = [&](float x) -> GameObject& {
        GameObject& p = world.CreateObject("panel");
        p.SetLayer(8);
        p.GetTransform().SetPosition({x, 0, 0});
        p.AddComponent<BoxCollider>().SetSize({100, 100, 1});
        return p;
    };
    GameObject& first = panel(30);
    GameObject& second = panel(-30);
    world.Tick();
    EXPECT_EQ(counter.count, 2);
    // The panels leave in two different ways, the first by being deactivated and the second by
    // being destroyed, and each must take exactly one off the count.
    first.SetActive(false);
    world.Tick();
    EXPECT_EQ(counter.count, 1);
    world.Destroy(second);
    world.Tick();
    EXPECT_EQ(counter.count, 0);
    // The overlaps must not have pushed the frozen guard from its place.
    EXPECT_EQ(guard.GetTransform().Position(), (Vector3{0, 0, 0}));
}

}  // namespace
