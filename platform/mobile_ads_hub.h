#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/schedule/main_thread_queue.h"

namespace Engine {
class World;
}

namespace Platform {

// The sandbox ad client's clock and thread. Like a real client it answers on
// a thread of its own, yet runs stay deterministic: answers fall due on the
// engine's real clock, and once per frame the main thread hands every due
// answer, in order of due time and then of scheduling, to the client thread
// and waits until it has run them all (answers that those schedule and that
// are due as well included) before the frame goes on.
//
// Free-running (RunFreeOfTheFrame, for stress tests of the threads only):
// latencies count wall time and the client thread runs each answer the
// moment it falls due, while the main thread's frames go on.
class MobileAdsHub {
public:
    explicit MobileAdsHub(Engine::World& world);
    ~MobileAdsHub();
    MobileAdsHub(const MobileAdsHub&) = delete;
    MobileAdsHub& operator=(const MobileAdsHub&) = delete;

    // Any thread: `work` runs on the client thread once the real clock has
    // reached now + delaySeconds (0: at this frame's delivery, or the next
    // frame's when this one's has passed). Dropped after Shutdown().
    void Schedule(double delaySeconds, std::function<void()> work);
    // Any thread: the action runs on the main thread at the next frame.
    void RunOnNextFrame(std::function<void()> action) const { _mainThread.Post(std::move(action)); }
    // Any thread: the action runs on the main thread right after this
    // frame's delivery (for interface work an answer asks for).
    void PostToMainAfterDelivery(std::function<void()> action);

    // The real clock as requests see it: the frame's time on the main thread,
    // the time of the delivery in progress on the client thread.
    double Now() const;
    // The world whose frames deliver the answers (main thread).
    Engine::World& GetWorld() const { return *_world; }
    bool IsClientThread() const { return std::this_thread::get_id() == _thread.get_id(); }

    // Main thread, once per frame.
    void DeliverDue();
    // Main thread, before the first Schedule: answers from now on fall due
    // on the wall clock and run on the client thread, free of the frames.
    void RunFreeOfTheFrame();
    // Drops what is pending and stops the thread; later schedules are dropped.
    void Shutdown();

    size_t PendingCount() const;

private:
    struct Answer {
        double due = 0;
        uint64_t sequence = 0;
        std::function<void()> work;
    };
    void ThreadMain();
    void FreeRunningMain();
    void RunOnClientThread(std::vector<std::function<void()>> batch);
    // Takes the answers due at `now` out of the pending ones, in order.
    std::vector<std::function<void()>> TakeDue(double now);
    static void RunAnswers(std::vector<std::function<void()>>& batch);
    static double WallSeconds();

    Engine::World* _world;
    Engine::MainThreadQueue::Sender _mainThread;

    mutable std::mutex _mutex;  // the pending answers and the after-delivery actions
    std::vector<Answer> _pending;
    std::vector<std::function<void()>> _afterDelivery;
    uint64_t _nextSequence = 0;
    bool _shutDown = false;
    std::atomic<double> _deliveryNow{0};
    std::atomic<bool> _freeRunning{false};
    std::condition_variable _scheduled;  // free-running: a new answer, or the stop (with _mutex)

    std::mutex _threadMutex;  // the hand-over between the main and the client thread
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<std::function<void()>> _batch;
    bool _batchReady = false;
    bool _batchDone = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace Platform
