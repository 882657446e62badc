/*
 * Checks that coroutines whose waits involve other threads resume on the main thread, inside a
 * tick. One test finishes an inner task on a worker thread and expects its awaiter to run in the
 * next tick; the other starts timed waits from several threads and counts where they resume. The
 * threads are joined before the final ticks, so none is still starting waits when the results are
 * read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <coroutine>
#include <thread>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/exceptions.h"
#include "engine/schedule/main_thread_queue.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/tasks/waits.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Resumes the awaiting coroutine on a thread of its own, like a client
// library that answers on its own thread.
// It resumes once `gate` opens.
struct ResumeOnWorkerThread {
    std::thread* worker;
    std::atomic<bool>* gate;
    bool await_ready() const noexcept { return false; }
    // The lambda copies the gate pointer instead of capturing `this`, because the awaiter lives in
    // the coroutine frame, which may be gone once the handle resumes.
    void await_suspend(std::coroutine_handle<> handle) {
        *worker = std::thread([handle, gate = gate] {
            while (!gate->load()) std::this_thread::yield();
            handle.resume();
        });
    }
    void await_resume() const noexcept {}
};

TEST(TaskThread, TaskCompletingOnAnotherThreadResumesItsAwaiterOnTheMainThread) {
    TestSupport::TestWorld t;
    t.world.System<TaskScheduler>();
    std::thread worker;
    std::atomic<bool> gate{false};
    std::atomic<bool> innerOnWorker{false};
    auto inner = [&]() -> Task<int> {
        co_await ResumeOnWorkerThread{&worker, &gate};
        innerOnWorker = !t.world.IsMainThread();
        co_return 7;
    };
    bool outerOnMain = false;
    int64_t outerFrame = -1;
    int got = 0;
    auto outer = [&]() -> Task<> {
        got = co_await inner();
        outerOnMain = t.world.IsMainThread();
        outerFrame = Time::FrameCount();
    };
    Task<> task = outer();  // suspended in inner, awaited by outer
    // Opened after `outer` has suspended on `inner`. If the worker could finish first, the await
    // would find a completed task and `outer` would run straight on, with nothing to hand over.
    gate = true;
    worker.join();
    EXPECT_TRUE(innerOnWorker);
    EXPECT_EQ(got, 0) << "the awaiter must not run on the worker thread";
    t.world.Tick();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(outerOnMain);
    EXPECT_EQ(outerFrame, 0);
}

Task<> CountWhereItResumes(World* world, float seconds, bool real, std::atomic<int>* onMain,
                           std::atomic<int>* elsewhere) {
    if (real)
        co_await DelayRealtime(seconds);
    else
        co_await Delay(seconds);
    (world->IsMainThread() ? *onMain : *elsewhere)++;
}

Task<> SeeCancellation(World* world, CancellationToken token, std::atomic<bool>* seenOnMain) {
    try {
        co_await Delay(100, token);
    } catch (const OperationCanceledException&) {
        *seenOnMain = world->IsMainThread();
    }
}

TEST(TaskThread, TimedWaitsStartedOnOtherThreadsResumeOnTheMainThread) {
    TestSupport::TestWorld t;
    t.world.System<TaskScheduler>();
    constexpr int THREADS = 4;
    std::atomic<int> resumedOnMain{0}, resumedElsewhere{0};
    std::atomic<bool> cancelledSeen{false};
    CancellationTokenSource source;
    std::vector<std::thread> threads;
    for (int n = 0; n < THREADS; ++n) {
        // `n` is copied since the loop changes it while the threads run. Each thread mixes waits
        // of 0, 0.05 and 0.1 s, alternating between scaled and real time.
        threads.emplace_back([&, n] {
            // The closures die with this thread: the coroutines take what they
            // use as parameters, which live in their frames.
            for (int i = 0; i < 25; ++i)
                CountWhereItResumes(&t.world, 0.05f * (i % 3), (i + n) % 2, &resumedOnMain, &resumedElsewhere)
                    .Forget();
            if (n == 0) SeeCancellation(&t.world, source.Token(), &cancelledSeen).Forget();
        });
    }
    // Frames run while the threads start their waits.
    for (int frame = 0; frame < 3; ++frame) t.world.Tick();
    for (auto& thread : threads) thread.join();
    // Called after the joins, when thread 0 has surely begun its 100 s wait. The ten ticks then
    // also cover the longest of the short waits, 0.1 s or about 6 frames.
    source.Cancel();
    t.world.Tick(10);
    EXPECT_EQ(resumedOnMain.load(), THREADS * 25);
    EXPECT_EQ(resumedElsewhere.load(), 0);
    EXPECT_TRUE(cancelledSeen);
    EXPECT_EQ(t.world.System<TaskScheduler>().PendingCount(), 0u);
}

}  // namespace
