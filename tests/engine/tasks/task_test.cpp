/*
 * Drives coroutine tasks through a test world, one frame per tick, and checks when their bodies
 * run and where their results go. A call runs the body at once up to its first wait; ticks resume
 * it, and its value or error then goes to Result(), to an awaiting task or routine, or to the log.
 * Progress is recorded in test locals that the coroutines reach by reference or pointer, so those
 * locals must outlive them. Several tests drop, forget or stop the holder of a task to see whether
 * it runs on or is freed with its world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/schedule/routine.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/tasks/waits.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// As a local in a coroutine body it shows when the frame lets go of its locals: the count rises at
// the normal end of the body and also when a suspended frame is destroyed.
struct Witness {
    explicit Witness(int& destroyed) : _destroyed(destroyed) {}
    ~Witness() { ++_destroyed; }
    int& _destroyed;
};

// The frame keeps `trace` as a reference, so the vector must outlive the task. With `frames` at 0
// the loop never suspends and the task is complete when the call returns.
Task<int> AddAfterFrames(std::vector<std::string>& trace, int a, int b, int frames) {
    trace.push_back("body");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    trace.push_back("done");
    co_return a + b;
}

// The message is taken by value so that the frame has its own copy; a reference to the caller's
// temporary would dangle after the wait.
Task<int> FailAfterAFrame(std::string message) {
    co_await NextFrame();
    throw InvalidOperationException(message);
}

class TaskTest : public ::testing::Test {
protected:
    TestSupport::TestWorld t;
    LogCapture log;
};

TEST_F(TaskTest, BodyRunsInsideTheCallUpToItsFirstSuspension) {
    std::vector<std::string> trace;
    Task<int> task = AddAfterFrames(trace, 2, 3, 1);
    EXPECT_EQ(trace, std::vector<std::string>{"body"});
    EXPECT_FALSE(task.IsCompleted());
    // Result() does not wait: on an unfinished task it throws.
    EXPECT_THROW(task.Result(), InvalidOperationException);

    Task<int> immediate = AddAfterFrames(trace, 1, 1, 0);
    ASSERT_TRUE(immediate.IsCompleted()) << "a body that never suspends completes inside the call";
    EXPECT_EQ(immediate.Result(), 2);

    t.world.Tick();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Result(), 5);
}

TEST_F(TaskTest, CompletedTasksAreReadyAtOnceAndAwaitingThemDoesNotSuspend) {
    EXPECT_TRUE(CompletedTask().IsCompleted());
    Task<std::string> text = FromResult(std::string("ready"));
    ASSERT_TRUE(text.IsCompleted());
    EXPECT_EQ(text.Result(), "ready");
    Task<int> failed = FromException<int>(std::make_exception_ptr(WebException("offline")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), WebException);

    auto chain = []() -> Task<int> {
        co_await CompletedTask();
        int value = co_await FromResult(40);
        co_return value + 2;
    };
    // Neither await suspends, so 40 + 2 is ready without a tick.
    Task<int> task = chain();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, AwaiterGetsTheValueOrTheErrorAndResumesInsideTheCompletion) {
    std::vector<std::string> trace;
    auto outer = [&]() -> Task<std::string> {
        // Two waits end in the second tick, which is frame 1 because frames count from 0. The
        // failing task begins in that same frame and throws one frame later, hence the 2 in the
        // last trace entry.
        int sum = co_await AddAfterFrames(trace, 20, 22, 2);
        trace.push_back("outer " + std::to_string(Time::FrameCount()));
        try {
            co_await FailAfterAFrame("inner failed");
        } catch (const InvalidOperationException& e) {
            trace.push_back(std::string("caught ") + e.what() + " " + std::to_string(Time::FrameCount()));
        }
        co_return std::to_string(sum);
    };
    Task<std::string> task = outer();
    t.world.Tick(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "42");
    EXPECT_EQ(trace, (std::vector<std::string>{"body", "done", "outer 1", "caught inner failed 2"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0) << "an awaited error is not an escaping one";
}

TEST_F(TaskTest, ForgottenTaskErrorReachesTheLogAtExceptionLevel) {
    // Failing later, after Forget.
    FailAfterAFrame("late failure").Forget();
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    t.world.Tick();
    ASSERT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(log.Entries(LogLevel::Exception)[0].kind, "invalid operation");
    EXPECT_TRUE(log.Contains("late failure"));

    // Failed already when forgotten.
    FromException(std::make_exception_ptr(FileNotFoundException("early failure"))).Forget();
    EXPECT_TRUE(log.Contains("early failure"));

    // A cancelled wait escaping a forgotten task is an error like any other.
    CancellationTokenSource source;
    auto waits = [](CancellationToken token) -> Task<> { co_await Delay(10, token); };
    waits(source.Token()).Forget();
    // The wait ends with its error in the next frame, so a tick must follow before the log is
    // checked.
    source.Cancel();
    t.world.Tick();
    ASSERT_EQ(log.Count(LogLevel::Exception), 3);
    EXPECT_EQ(log.Entries(LogLevel::Exception)[2].kind, "cancellation");
}

TEST_F(TaskTest, ErrorReadByResultIsNotLoggedWhenTheTaskIsDropped) {
    {
        Task<int> task = FailAfterAFrame("read");
        t.world.Tick();
        EXPECT_THROW(task.Result(), InvalidOperationException);
    }
    {
        Task<int> task = FailAfterAFrame("never read");
        t.world.Tick();
    }
    // One entry for two failed tasks: reading the error through Result() counts as handling it,
    // while the second task is dropped with its error unread.
    ASSERT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains("never read"));
}

// Starts a task and drops it when destroyed: the task must not care.
class Starter : public Component {
public:
    int* progress = nullptr;
    int* destroyed = nullptr;

protected:
    void Start() override { Run(progress, destroyed).Forget(); }
    // Static, with pointers to the test's counters as parameters: the coroutine touches no member
    // of the component, which is destroyed before the first delay ends.
    static Task<> Run(int* progress, int* destroyed) {
        Witness witness(*destroyed);
        for (int i = 0; i < 3; ++i) {
            co_await Delay(0.1f);
            ++*progress;
        }
    }
};

TEST_F(TaskTest, ForgottenTaskOutlivesTheObjectThatStartedItAndFreesItself) {
    int progress = 0, destroyed = 0;
    auto& starter = t.world.CreateObject("starter").AddComponent<Starter>();
    starter.progress = &progress;
    starter.destroyed = &destroyed;
    t.world.Tick();
    t.world.Destroy(starter.GetGameObject());
    t.world.Tick(30);
    EXPECT_EQ(progress, 3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(t.world.System<TaskScheduler>().PendingCount(), 0u);
}

TEST_F(TaskTest, DroppingAPendingTaskLetsItRunOn) {
    std::vector<std::string> trace;
    { Task<int> dropped = AddAfterFrames(trace, 1, 2, 2); }
    t.world.Tick(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"body", "done"}));
}

TEST_F(TaskTest, AwaitingATaskTwiceIsAnError) {
    std::vector<std::string> trace;
    Task<int> shared = AddAfterFrames(trace, 1, 1, 1);
    auto awaiter = [](Task<int>& task) -> Task<int> { co_return co_await task; };
    Task<int> first = awaiter(shared);
    // `first` is already waiting on the shared task, so this await throws inside `second`, which
    // ends faulted without a tick. `first` is undisturbed and still gets 1 + 1.
    Task<int> second = awaiter(shared);
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.Result(), InvalidOperationException);
    t.world.Tick();
    EXPECT_EQ(first.Result(), 2);
}

TEST_F(TaskTest, PendingTasksNobodyHoldsAreFreedWithTheWorldWithoutRunning) {
    int destroyed = 0, ran = 0;
    auto inner = [](int& destroyed, int& ran) -> Task<> {
        Witness witness(destroyed);
        co_await Delay(100);
        ++ran;
    };
    // The closure stands outside the block below and so outlives `other`, whose end destroys the
    // suspended frames.
    auto outer = [&]() -> Task<> {
        Witness witness(destroyed);
        co_await inner(destroyed, ran);
        ++ran;
    };
    {
        TestSupport::TestWorld other;
        outer().Forget();
        NextFrame().Forget();
        other.world.Tick(3);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 2) << "both frames of the chain are freed";
    EXPECT_EQ(ran, 0);
}

TEST_F(TaskTest, RoutineCanAwaitATask) {
    auto& owner = t.world.CreateObject("owner").AddComponent<Component>();
    std::vector<std::string> trace;
    int got = 0;
    auto routine = [&]() -> Routine {
        // 4 + 5 gives 9 after two frames, and the caught error adds 100 a frame later, which makes
        // the 109 below.
        got = co_await AddAfterFrames(trace, 4, 5, 2);
        try {
            co_await FailAfterAFrame("routine sees it");
        } catch (const InvalidOperationException&) {
            got += 100;
        }
    };
    StartRoutine(owner, routine());
    t.world.Tick(5);
    EXPECT_EQ(got, 109);
}

TEST_F(TaskTest, RoutineStoppedWhileAwaitingATaskLeavesTheTaskRunning) {
    auto& owner = t.world.CreateObject("owner").AddComponent<Component>();
    std::vector<std::string> trace;
    bool resumed = false;
    auto routine = [&]() -> Routine {
        co_await AddAfterFrames(trace, 1, 1, 3);
        resumed = true;
    };
    RoutineHandle handle = StartRoutine(owner, routine());
    t.world.Tick();
    // Stopped after one of the three frames the task needs: the routine does not resume, yet the
    // task goes on to push "done".
    StopRoutine(handle);
    t.world.Tick(5);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(trace, (std::vector<std::string>{"body", "done"}));
}

}  // namespace
