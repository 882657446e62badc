/*
 * Checks which World counts as current while worlds are made, ticked, scoped and ended. Between
 * frames it is the world made last; a world that runs its hooks or is held by a Scope takes its
 * place for that time, and the previous one then returns. When the world made last ends, no older
 * one moves up. Other threads have no current world and reach one through a WorldSender.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/core/world.h"
#include "engine/io/exceptions.h"

using namespace Engine;

namespace {

// Records the world that is current whenever one of its hooks runs.
class CurrentWorldProbe : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    World* inAwake = nullptr;
    World* inUpdate = nullptr;

protected:
    void Awake() override { inAwake = World::CurrentOrNull(); }
    void Update() override { inUpdate = World::CurrentOrNull(); }
};

TEST(CurrentWorld, WorldsEndedInAnyOrderNeverLeaveAnEndedWorldCurrent) {
    struct Case {
        const char* name;
        bool firstEndsFirst;
    };
    for (const Case& c : {Case{"the earlier ends first", true}, Case{"the later ends first", false}}) {
        // The optionals let either world be ended early, and in_place builds each one where it
        // stays. The second is made last and is therefore current at first.
        std::optional<World> first(std::in_place), second(std::in_place);
        World* survivor = c.firstEndsFirst ? &*second : &*first;
        (c.firstEndsFirst ? first : second).reset();
        // The survivor is current only if it was made last; an earlier world
        // is never brought back.
        World* expected = c.firstEndsFirst ? survivor : nullptr;
        EXPECT_EQ(World::CurrentOrNull(), expected) << c.name;

        // Its frames make it current again, whatever was current before.
        auto& probe = survivor->CreateObject("probe").AddComponent<CurrentWorldProbe>();
        survivor->Tick();
        EXPECT_EQ(probe.inAwake, survivor) << c.name;
        EXPECT_EQ(probe.inUpdate, survivor) << c.name;
        // The frame puts back what was current before it, so in the second case this is null again
        // although the survivor still lives.
        EXPECT_EQ(World::CurrentOrNull(), expected) << c.name;

        (c.firstEndsFirst ? second : first).reset();
        EXPECT_EQ(World::CurrentOrNull(), nullptr) << c.name;
        EXPECT_THROW(World::Current(), InvalidOperationException) << c.name;
    }
}

TEST(CurrentWorld, EachWorldIsCurrentWhileItRunsItsOwnHooks) {
    World older;
    World newer;  // current between frames: made last
    auto& inFrame = older.CreateObject("a").AddComponent<CurrentWorldProbe>();
    // Awake has already run inside AddComponent, before any Tick, and the older world was made
    // current for it.
    EXPECT_EQ(inFrame.inAwake, &older) << "a hook run from outside a frame";
    older.Tick();
    EXPECT_EQ(inFrame.inUpdate, &older);
    EXPECT_EQ(&World::Current(), &newer) << "the world current before the frame is current again";
    {
        World::Scope scope(older);
        EXPECT_EQ(&World::Current(), &older);
    }
    EXPECT_EQ(&World::Current(), &newer);
    newer.BuildScene([&](World& w) { EXPECT_EQ(&World::Current(), &w); });
}

TEST(CurrentWorld, AWorldThatEndsInsideAnotherWorldsScopeIsForgottenThere) {
    World outer;
    std::optional<World> inner(std::in_place);
    {
        World::Scope outerScope(outer);
        {
            World::Scope innerScope(*inner);
            // The world ends while its own scope is still open. Leaving that scope must bring back
            // the outer world and not touch the ended one.
            inner.reset();
            EXPECT_EQ(World::CurrentOrNull(), nullptr);
        }
        EXPECT_EQ(World::CurrentOrNull(), &outer);
    }
    // Before the outer scope the inner world was current, as the one made last. It is gone by now,
    // so there is nothing to return to.
    EXPECT_EQ(World::CurrentOrNull(), nullptr) << "the world made last has ended";
}

TEST(CurrentWorld, OtherThreadsHaveNoCurrentWorldAndReachWorldsThroughSenders) {
    World older;
    World newer;
    // Starts as a real world, so that a null afterwards proves the thread wrote it.
    World* seen = &older;
    WorldId unbound = 0, bound = 0;
    // The thread is joined before the checks, so the values it writes can be read without a lock.
    std::thread([&] {
        seen = World::CurrentOrNull();
        unbound = WorldSender::ForThisThread().Id();
        // While the binding lives, ForThisThread leads to the older world instead of the newest.
        WorldSender::ThreadBinding binding(older.GetSender());
        bound = WorldSender::ForThisThread().Id();
    }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(unbound, newer.Id()) << "a thread bound to no world reaches the newest";
    EXPECT_EQ(bound, older.Id());
    EXPECT_NE(older.Id(), newer.Id());
}

}  // namespace
