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

// Steps: "+a" adds a, "-a" removes it, "xa" destroys its object outright
// (no removal), "P" and "A" list the members by place and in any order. After
// each listing every member's slot must name its room, or a later removal
// takes the wrong entry out.
TEST_F(EnabledSetTest, EveryListingLeavesEachMemberItsRoom) {
    struct Case {
        std::vector<std::string> steps;
        std::string last;  // the members by place at the end
    };
    const std::vector<Case> cases = {
        {{"+a", "+b", "+c", "+d", "-a", "P", "-b", "P"}, "cd"},  // sorting moves them
        {{"+a", "+b", "+c", "xb", "A", "-a", "P"}, "c"},          // dropping the dead moves them
        {{"+c", "+a", "+b", "xa", "A", "-c", "A", "-b", "P"}, ""},
        {{"+a", "+b", "A", "-a", "A", "+a", "P", "-b", "P"}, "a"},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        EnabledSet<Member> steps;
        std::vector<Member*> made;
        auto member = [&](char name) -> Member& {
            for (Member* m : made)
                if (m->GetGameObject().Name()[0] == name) return *m;
            return *made.emplace_back(&Make(std::string(1, name)));
        };
        std::string last = "?";
        for (const std::string& step : cases[n].steps) {
            if (step[0] == '+') steps.Add(member(step[1]), member(step[1]).slot);
            if (step[0] == '-') steps.Remove(member(step[1]).slot);
            if (step[0] == 'x') {
                Member& gone = member(step[1]);
                std::erase(made, &gone);
                world.Destroy(gone.GetGameObject());
                world.Tick();
            }
            if (step[0] != 'P' && step[0] != 'A') continue;
            auto live = steps.Live(step[0] == 'P' ? EnabledSet<Member>::Order::ByPlace : EnabledSet<Member>::Order::Any);
            last.clear();
            for (size_t i = 0; i < live.size(); ++i) {
                EXPECT_EQ(live[i]->slot.index, i) << step;
                last += live[i]->GetGameObject().Name();
            }
        }
        EXPECT_EQ(last, cases[n].last);
    }
}

}  // namespace
