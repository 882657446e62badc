/*
 * Checks that actions posted to a world's queue wait for a frame and then run on the main thread.
 * Posts arrive in three ways: through the queue itself, through a Sender kept by a thread, or
 * through PostTo with a world or its id. The later tests cover the edges of the queue's life, with
 * posts made before it is requested and after its world has ended. A thread that posts is joined
 * before its results are checked, so the counters can be plain integers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/schedule/main_thread_queue.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

TEST(MainThreadQueue, RunsPostsAtTheNextFrameInOrderAndLogsErrors) {
    TestSupport::TestWorld t;
    LogCapture log;
    auto& queue = t.world.System<MainThreadQueue>();
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    // The failing action stands between two good ones, so that the 3 in the result shows an
    // exception is logged without stopping the rest of the batch.
    queue.Post([&] { throw ArgumentException("bad action"); });
    queue.Post([&] {
        ran.push_back(3);
        queue.Post([&] { ran.push_back(4); });  // waits for the following frame
    });
    EXPECT_TRUE(ran.empty()) << "posting never runs the action inside the call";
    t.world.Tick();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains("bad action"));
    t.world.Tick();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MainThreadQueue, QueueFedFromSeveralThreadsRunsEveryPostOnTheMainThreadInPerThreadOrder) {
    TestSupport::TestWorld t;
    // The sender is fetched on the main thread before any worker starts; the workers then just use
    // this one constant object.
    const MainThreadQueue::Sender sender = t.world.System<MainThreadQueue>().GetSender();
    constexpr int THREADS = 4;
    constexpr int POSTS = 2000;
    // Written only by the actions: on the main thread, so plain values.
    std::vector<std::vector<int>> seen(THREADS);
    int offMain = 0;
    // Holds the workers back until all have been created, so that their posts overlap with each
    // other and with the frames below.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int n = 0; n < THREADS; ++n) {
        // The thread number is captured by value because the loop changes n while earlier threads
        // may still be starting.
        threads.emplace_back([&, n] {
            while (!go.load()) std::this_thread::yield();
            // Half through the world, half through a kept sender.
            for (int i = 0; i < POSTS; ++i) {
                auto action = [&, n, i] {
                    if (!t.world.IsMainThread()) ++offMain;
                    seen[n].push_back(i);
                };
                if (n % 2)
                    sender.Post(action);
                else
                    MainThreadQueue::PostTo(t.world, action);
            }
        });
    }
    go = true;
    // Frames run while the threads post.
    for (int frame = 0; frame < 5; ++frame) t.world.Tick();
    // Joining first means that no post can arrive after the last Tick, which then drains whatever
    // the five earlier frames left over. All 4 * 2000 = 8000 actions have run by the checks below.
    for (auto& thread : threads) thread.join();
    t.world.Tick();
    EXPECT_EQ(offMain, 0);
    for (int n = 0; n < THREADS; ++n) {
        ASSERT_EQ(seen[n].size(), static_cast<size_t>(POSTS)) << "thread " << n;
        // Order is checked within each thread's own list; nothing is expected about how posts of
        // different threads interleave.
        for (int i = 0; i < POSTS; ++i) ASSERT_EQ(seen[n][i], i) << "thread " << n;
    }
    EXPECT_EQ(t.world.System<MainThreadQueue>().PendingCount(), 0u);
}

TEST(MainThreadQueue, SenderKeptByAThreadOutlivesTheWorldQuietly) {
    MainThreadQueue::Sender sender;
    int ran = 0;
    {
        TestSupport::TestWorld t;
        sender = t.world.System<MainThreadQueue>().GetSender();
        // Joining at once puts the post before the Tick and keeps the counter free of races.
        std::thread([&] { sender.Post([&] { ++ran; }); }).join();
        t.world.Tick();
        EXPECT_EQ(ran, 1);
    }
    // The world is gone, yet the kept sender may still be called: the action is dropped and the
    // count stays at 1.
    std::thread([&] { sender.Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, PostsMadeBeforeTheQueueExistsRunOnceItIsMade) {
    TestSupport::TestWorld t;
    int ran = 0;
    std::thread([&] { MainThreadQueue::PostTo(t.world, [&] { ++ran; }); }).join();
    // Called for its effect, not its result: the queue is first requested here, after the post,
    // and must pick up the action already waiting.
    t.world.System<MainThreadQueue>();
    t.world.Tick();
    EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

// A world made after another has ended (often at the same address) never
// receives what was posted to the first.
TEST(MainThreadQueue, PostToAWorldThatHasEndedIsDroppedAndNoLaterWorldRunsIt) {
    int ran = 0;
    // The optional builds both worlds in the same storage, one after the other, so an identity
    // based on the address could confuse them.
    std::optional<TestSupport::TestWorld> t(std::in_place);
    // Id and sender must be taken now, as the first world no longer exists after the reset.
    const WorldId ended = t->world.Id();
    const MainThreadQueue::Sender sender = t->world.System<MainThreadQueue>().GetSender();
    EXPECT_TRUE(sender.IsAlive());
    t.reset();
    t.emplace();
    auto& queue = t->world.System<MainThreadQueue>();
    EXPECT_NE(t->world.Id(), ended) << "identities are never reused";
    EXPECT_FALSE(sender.IsAlive());
    std::thread([&] {
        EXPECT_FALSE(MainThreadQueue::PostTo(ended, [&] { ++ran; }));
        EXPECT_FALSE(sender.Post([&] { ++ran; }));
    }).join();
    EXPECT_EQ(queue.PendingCount(), 0u);
    t->world.Tick();
    EXPECT_EQ(ran, 0);
    // The counterpart to the refusals above: with the living world's id the same call returns true
    // and the action runs.
    EXPECT_TRUE(MainThreadQueue::PostTo(t->world.Id(), [&] { ++ran; }));
    t->world.Tick();
    EXPECT_EQ(ran, 1);
}

}  // namespace
