// The set keeps its members' places through any order of adds and removes,
// and survives a member that goes without being removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/enabled_set.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace {

using Engine::EnabledSet;

struct Member : Engine::Component {
    Engine::EnabledSlot slot;
};

struct EnabledSetTest : ::testing::Test {
    Member& Make(const std::string& name) { return world.CreateObject(name).AddComponent<Member>(); }
    std::string Names(EnabledSet<Member>::Order order) {
        std::vector<std::string> names;
        for (Member* m : set.Live(order)) names.push_back(m->GetGameObject().Name());
        if (order == EnabledSet<Member>::Order::Any) std::sort(names.begin(), names.end());
        std::string joined;
        for (auto& n : names) joined += n;
        return joined;
    }

    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    EnabledSet<Member> set;
};

TEST_F(EnabledSetTest, MembersKeepTheirFirstPlaceThroughRemovesAndReturns) {
    Member &a = Make("a"), &b = Make("b"), &c = Make("c"), &d = Make("d");
    for (Member* m : {&a, &b, &c, &d}) set.Add(*m, m->slot);
    set.Remove(a.slot);  // the last one takes its room...
    set.Remove(d.slot);  // ...and is found there
    set.Remove(d.slot);  // twice: nothing more
    EXPECT_EQ(Names(EnabledSet<Member>::Order::ByPlace), "bc");
    set.Add(d, d.slot);
    set.Add(d, d.slot);  // twice: one entry
    set.Add(a, a.slot);
    EXPECT_EQ(Names(EnabledSet<Member>::Order::Any), "abcd");
    EXPECT_EQ(Names(EnabledSet<Member>::Order::ByPlace), "abcd");
    set.Remove(c.slot);
    EXPECT_EQ(Names(EnabledSet<Member>::Order::ByPlace), "abd");
}

TEST_F(EnabledSetTest, AMemberDestroyedWithoutLeavingIsDroppedAndTheOthersStayRight) {
    Member &a = Make("a"), &b = Make("b"), &c = Make("c");
    for (Member* m : {&a, &b, &c}) set.Add(*m, m->slot);
    world.Destroy(c.GetGameObject());  // the last entry, which a removal moves
    world.Tick();
    set.Remove(a.slot);
    EXPECT_EQ(Names(EnabledSet<Member>::Order::ByPlace), "b");
    set.Add(a, a.slot);
    set.Remove(b.slot);
    EXPECT_EQ(Names(EnabledSet<Member>::Order::ByPlace), "a");
}

}  // namespace
