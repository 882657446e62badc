#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "engine/tasks/task.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/tasks/waits.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Holds `life` in its frame while it waits, like an ad adapter's retry that
// keeps what it needs to reload.
Task<> HoldWhileWaiting(std::shared_ptr<int> life, float seconds) {
    co_await DelayRealtime(seconds);
    ++*life;
}

// A wait begun on a client's thread reaches the scheduler only at the next
// frame. A world that ends before that frame must still free the detached
// chain, as it frees the chains already in the scheduler.
TEST(WaitHandOver, DetachedWaitFromAnotherThreadIsFreedWhenTheWorldEndsFirst) {
    std::weak_ptr<int> watched;
    {
        std::optional<TestSupport::TestWorld> t(std::in_place);
        t->world.System<TaskScheduler>();
        t->world.Tick();
        std::thread client([&] {
            auto life = std::make_shared<int>(0);
            watched = life;
            HoldWhileWaiting(std::move(life), 2).Forget();
        });
        client.join();
        EXPECT_FALSE(watched.expired()) << "the frame waits";
        t.reset();
    }
    EXPECT_TRUE(watched.expired()) << "the frame of the dropped hand-over leaked";
}

// The hand-over itself still works: the same wait resumes on the main thread.
TEST(WaitHandOver, WaitFromAnotherThreadResumesOnceTheMainThreadTakesIt) {
    TestSupport::TestWorld t;
    t.world.System<TaskScheduler>();
    auto life = std::make_shared<int>(0);
    std::thread client([&] { HoldWhileWaiting(life, 0.5f).Forget(); });
    client.join();
    for (int i = 0; i < 40; ++i) t.world.Tick();
    EXPECT_EQ(*life, 1);
    EXPECT_EQ(life.use_count(), 1) << "the finished frame let go of it";
}

}  // namespace
