/*
 * Checks that coroutine tasks end with the scope they were given to, be it a component's, the
 * world's or one made by hand. Spawn hands work over to a scope, while Bind ties work to a scope
 * and returns a task that other work can await. A shared pointer moved into a coroutine, watched
 * through a weak one, shows when the coroutine's frame is freed. Pass counters show whether the
 * body ran on after that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/tasks/task_scope.h"
#include "engine/tasks/waits.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

class Owner : public Component {};

// The delay is far longer than the few frames ticked here, so a task awaiting this one stays
// suspended in a nested wait.
Task<> WaitInner() { co_await Delay(100); }

// Keeps `life` in its frame and counts the passes that get past the wait.
using WaitKind = std::function<Task<>()>;
// The pointer is a by-value parameter and so lives in the coroutine's frame, even though the body
// never uses it. The counter is a plain pointer and must outlive the work.
Task<> Hold(std::shared_ptr<int> life, WaitKind wait, int* passes) {
    for (;;) {
        co_await wait();
        ++*passes;
    }
}

const struct {
    const char* name;
    // A function that makes the wait, not a task, because the loop in Hold needs a fresh one for
    // every pass.
    WaitKind wait;
} WAITS[] = {
    {"next frame", [] { return NextFrame(); }},
    {"scaled time", [] { return Delay(0.05f); }},
    {"real time", [] { return DelayRealtime(0.05f); }},
    {"condition", [] { return WaitUntil([] { return false; }); }},
    {"another task", [] { return WaitInner(); }},
};

TEST(TaskScope, ComponentsWorkEndsWhereItWaitsWhenTheComponentIsDestroyed) {
    for (const auto& c : WAITS) {
        TestSupport::TestWorld t;
        auto& owner = t.world.CreateObject("owner").AddComponent<Owner>();
        auto life = std::make_shared<int>(0);
        std::weak_ptr<int> watched = life;
        int passes = 0;
        // Moving gives up the test's own reference; a copy would keep the weak pointer from
        // expiring and the check would fail.
        TaskScope::Of(owner).Spawn(Hold(std::move(life), c.wait, &passes));
        EXPECT_EQ(TaskScope::Of(owner).RunningCount(), 1u) << c.name;
        t.world.Tick(2);
        const int before = passes;
        t.world.Destroy(owner.GetGameObject());
        t.world.Tick();
        EXPECT_TRUE(watched.expired()) << c.name << ": the frame was released with the component";
        t.world.Tick(10);
        // One more pass is allowed, since a wait may still end within the frame in which the
        // component is destroyed.
        EXPECT_LE(passes, before + 1) << c.name << ": nothing runs after the component's frame";
        // The scheduler must also forget the wait itself, or it would later try to resume a
        // coroutine that has been freed.
        EXPECT_EQ(t.world.System<TaskScheduler>().PendingCount(), 0u) << c.name;
    }
}

TEST(TaskScope, WorldsWorkEndsWithTheWorldAndOutlivesComponents) {
    std::weak_ptr<int> watched;
    int passes = 0;
    {
        // The inner block ends the world while the weak pointer and the counter live on outside
        // it, so both can be checked afterwards.
        TestSupport::TestWorld t;
        auto& owner = t.world.CreateObject("owner").AddComponent<Owner>();
        auto life = std::make_shared<int>(0);
        watched = life;
        TaskScope::Of(t.world).Spawn(Hold(std::move(life), [] { return NextFrame(); }, &passes));
        t.world.Destroy(owner.GetGameObject());
        t.world.Tick(3);
        // Work spawned before the first frame resumes in each of the three ticks, although the
        // component is destroyed in the first.
        EXPECT_EQ(passes, 3) << "a component's end does not touch the world's work";
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(passes, 3);
}

TEST(TaskScope, ErrorEscapingSpawnedWorkIsLoggedAtExceptionLevel) {
    TestSupport::TestWorld t;
    LogCapture log;
    auto& owner = t.world.CreateObject("owner").AddComponent<Owner>();
    // Captures nothing, so the coroutine does not depend on how long the lambda object lives.
    auto fail = []() -> Task<> {
        co_await NextFrame();
        throw ArgumentException("late failure");
    };
    TaskScope::Of(owner).Spawn(fail());
    TaskScope::Of(owner).Spawn(FromException(std::make_exception_ptr(KeyNotFoundException("at once"))));
    // This task had already failed when it was spawned, so its error is logged inside Spawn,
    // before any Tick. That makes it entry 0 and the late failure entry 1, the reverse of the
    // order in which they were spawned.
    EXPECT_EQ(log.Count("at once"), 1);
    t.world.Tick(2);
    auto exceptions = log.Entries(LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 2u);
    EXPECT_EQ(exceptions[1].message, "late failure");
    EXPECT_EQ(exceptions[1].kind, "argument");
    EXPECT_EQ(TaskScope::Of(owner).RunningCount(), 0u);
}

TEST(TaskScope, WorkSpawnedIntoAnEndedScopeEndsAtOnce) {
    TestSupport::TestWorld t;
    TaskScope scope(t.world);
    scope.End();
    auto life = std::make_shared<int>(0);
    std::weak_ptr<int> watched = life;
    int passes = 0;
    scope.Spawn(Hold(std::move(life), [] { return NextFrame(); }, &passes));
    // Spawn did not keep the work: its frame is already freed when the call returns, without
    // waiting for a Tick.
    EXPECT_TRUE(watched.expired());
    t.world.Tick(2);
    EXPECT_EQ(passes, 0);
}

// A run of the world's scope awaits work bound to a component's scope, as an
// installation awaits its page's bar: when the component goes first, the run
// is not left hanging and is not ended with it; it goes on at the next frame.
TEST(TaskScope, RunInALongerScopeAwaitingBoundWorkGoesOnWhenTheShorterScopeEnds) {
    TestSupport::TestWorld t;
    auto& owner = t.world.CreateObject("page").AddComponent<Owner>();
    auto barLife = std::make_shared<int>(0);
    std::weak_ptr<int> barWatched = barLife;
    // The unnamed parameter is there to be held: it keeps the shared pointer in this coroutine's
    // frame, so its release can be watched.
    auto bar = [](std::shared_ptr<int>) -> Task<> { co_await Delay(100); };
    auto count = []() -> Task<int> {
        co_await Delay(100);
        co_return 7;
    };
    std::string stored;
    std::string countOutcome;
    // Both tasks are taken by value and so live in this coroutine's frame across its waits. The
    // outcome strings are captured by reference and, like the lambda, must outlive the run.
    auto install = [&](Task<> barRun, Task<int> countRun) -> Task<> {
        // When the scope ends this wait, it simply returns: a task without a value has nothing to
        // hand over, so the run goes on to the next step.
        co_await std::move(barRun);
        try {
            // This task owes an int that will never come, so awaiting it throws
            // OperationCanceledException instead of returning.
            countOutcome = std::to_string(co_await std::move(countRun));
        } catch (const OperationCanceledException&) {
            countOutcome = "cancelled";
        }
        stored = "path";
    };
    TaskScope& page = TaskScope::Of(owner);
    // Two lifetimes meet here: the outer run belongs to the world, while the two tasks it awaits
    // are bound to the page's scope and end with the component.
    TaskScope::Of(t.world).Spawn(install(page.Bind(bar(std::move(barLife))), page.Bind(count())));
    t.world.Tick(3);
    EXPECT_TRUE(stored.empty());
    t.world.Destroy(owner.GetGameObject());
    // The component goes in this Tick and takes the bound work with it, but the waiting run is not
    // resumed from inside that teardown; it needs one of the ticks below.
    t.world.Tick();
    EXPECT_TRUE(barWatched.expired()) << "the bound work ended with its scope";
    EXPECT_TRUE(stored.empty()) << "the run goes on in a frame of its own";
    t.world.Tick(3);
    EXPECT_EQ(stored, "path");
    EXPECT_EQ(countOutcome, "cancelled") << "a value that never came is a cancellation";
    EXPECT_EQ(TaskScope::Of(t.world).RunningCount(), 0u);
}

TEST(TaskScope, BoundWorkThatCompletesGivesItsResultAndLeavesTheScope) {
    TestSupport::TestWorld t;
    auto& owner = t.world.CreateObject("owner").AddComponent<Owner>();
    auto value = []() -> Task<int> {
        co_await NextFrame();
        co_return 5;
    };
    Task<int> bound = TaskScope::Of(owner).Bind(value());
    // Bound work counts as running in the scope until it completes, just like spawned work.
    EXPECT_EQ(TaskScope::Of(owner).RunningCount(), 1u);
    t.world.Tick();
    // Stops the test if the task is still waiting, so that the result is read just from a
    // completed one.
    ASSERT_TRUE(bound.IsCompleted());
    EXPECT_EQ(bound.Result(), 5);
    EXPECT_EQ(TaskScope::Of(owner).RunningCount(), 0u);
}

}  // namespace
