/*
 * Checks how a source, its tokens and the callbacks registered on them behave when cancelled.
 * Cancel runs the callbacks and marks the tokens; disposing of a registration or releasing the
 * source beforehand prevents that. The last two tests use threads, where disposing must wait for a
 * running callback and competing cancels must not run one twice.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/tasks/cancellation.h"

using namespace Engine;

namespace {

TEST(Cancellation, CallbacksRunOnceInRegistrationOrderAndNotAfterDispose) {
    LogCapture log;
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::string order;
    auto a = token.Register([&] { order += "a"; });
    // Throws between "a" and "b": the error is logged, Cancel itself does not throw, and the later
    // callback still runs.
    auto failing = token.Register([&] { throw ArgumentException("callback failed"); });
    auto b = token.Register([&] { order += "b"; });
    auto dropped = token.Register([&] { order += "x"; });
    dropped.Dispose();
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    source.Cancel();
    // A second Cancel finds nothing left to run, so the order stays "ab" and the log keeps a
    // single exception.
    source.Cancel();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
    // Registering on a cancelled token runs the callback at once.
    auto late = token.Register([&] { order += "c"; });
    EXPECT_EQ(order, "abc");
}

TEST(Cancellation, NoneIsNeverCancelledAndReleaseEndsTheSourcesPower) {
    CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    int ran = 0;
    // Shares its counter with the callback on the released source below, so the final 0 covers
    // both.
    auto registration = none.Register([&] { ++ran; });

    CancellationTokenSource source;
    CancellationToken token = source.Token();
    auto onCancel = token.Register([&] { ++ran; });
    source.Release();
    source.Cancel();  // released: does nothing
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_EQ(ran, 0);

    // Cancel, then release: tokens keep reading cancelled.
    CancellationTokenSource other;
    CancellationToken kept = other.Token();
    other.Cancel();
    // The order decides: releasing before Cancel leaves the token uncancelled, as above, while
    // releasing after it keeps the state, even for tokens fetched later.
    other.Release();
    EXPECT_TRUE(kept.IsCancellationRequested());
    EXPECT_TRUE(other.Token().IsCancellationRequested());
}

TEST(Cancellation, RegistrationDisposedOnAnotherThreadWaitsForARunningCallback) {
    CancellationTokenSource source;
    // Written on the cancelling thread and read on this one, so both must be atomic.
    std::atomic<bool> entered{false}, finished{false};
    auto registration = source.Token().Register([&] {
        entered = true;
        // Keeps the callback running long enough for the main thread to see the first flag and
        // call Dispose in the middle of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread canceller([&] { source.Cancel(); });
    while (!entered) std::this_thread::yield();
    registration.Dispose();
    EXPECT_TRUE(finished) << "Dispose returned while the callback still ran";
    // Joined after the check on purpose: joining earlier would itself wait for the callback and
    // hide a Dispose that returned too soon.
    canceller.join();
}

TEST(Cancellation, CancelFromSeveralThreadsRunsEachCallbackOnce) {
    CancellationTokenSource source;
    std::atomic<int> runs{0};
    std::vector<CancellationRegistration> registrations;
    for (int i = 0; i < 50; ++i) registrations.push_back(source.Token().Register([&] { ++runs; }));
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { source.Cancel(); });
    for (auto& thread : threads) thread.join();
    // Four cancels compete for 50 callbacks. Each callback goes to one of them, so the total is 50
    // and not 200.
    EXPECT_EQ(runs.load(), 50);
}

}  // namespace
