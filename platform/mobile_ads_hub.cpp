/*
 * Queues delayed answers and runs them on one client thread. In frame mode DeliverDue takes the
 * due ones in rounds, hands each batch over through RunOnClientThread and blocks until ThreadMain
 * has run it; then it runs the after-delivery actions itself. In free-running mode the client
 * thread moves on to FreeRunningMain and takes its own batches by wall time. _mutex guards the
 * queues and _threadMutex the batch hand-over; the two are not held together.
 */
#include "platform/mobile_ads_hub.h"

#include <algorithm>
#include <chrono>

#include "engine/core/world.h"
#include "engine/io/log.h"

namespace Platform {
namespace {
// Answers whose due time is within this of the clock are due (float sums of
// frame times must not push an answer one frame late).
constexpr double DUE_TOLERANCE = 1e-6;
// Latency-0 answers that schedule further latency-0 answers are all run in the
// frame; a chain longer than this waits for the next frame.
constexpr int MAX_ROUNDS_PER_FRAME = 64;
}  // namespace

MobileAdsHub::MobileAdsHub(Engine::World& world)
    : _world(&world), _mainThread(world.System<Engine::MainThreadQueue>().GetSender()) {
    // Started in the body, when the mutexes, conditions and flags that ThreadMain uses are already
    // constructed.
    _thread = std::thread([this] { ThreadMain(); });
}

MobileAdsHub::~MobileAdsHub() { Shutdown(); }

void MobileAdsHub::Schedule(double delaySeconds, std::function<void()> work) {
    if (!work) return;
    // Read before the lock is taken: Now() may lock _mutex itself, and the mutex is not recursive.
    // A negative delay counts as 0.
    double due = Now() + std::max(0.0, delaySeconds);
    std::lock_guard lock(_mutex);
    if (_shutDown) return;
    _pending.push_back({due, _nextSequence++, std::move(work)});
    if (_freeRunning) _scheduled.notify_one();
}

void MobileAdsHub::RunFreeOfTheFrame() {
    {
        // The flag is part of the condition ThreadMain waits on, so it changes under the same
        // mutex; otherwise the wake-up could fall between its check and its wait.
        std::lock_guard lock(_threadMutex);
        _freeRunning = true;
        _wake.notify_one();
    }
}

double MobileAdsHub::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MobileAdsHub::PostToMainAfterDelivery(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(_mutex);
    if (_shutDown) return;
    _afterDelivery.push_back(std::move(action));
}

double MobileAdsHub::Now() const {
    if (_freeRunning) return WallSeconds();
    // An answer sees the time of its delivery, so a latency-0 answer it schedules is due at once
    // and joins the next round.
    if (IsClientThread()) return _deliveryNow.load();
    std::lock_guard lock(_mutex);
    if (_shutDown || !_world || !_world->IsMainThread()) return _deliveryNow.load();
    return _world->GetClock().RealTime();
}

size_t MobileAdsHub::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

std::vector<std::function<void()>> MobileAdsHub::TakeDue(double now) {
    std::vector<Answer> due;
    {
        std::lock_guard lock(_mutex);
        // Moves the due answers to the back and keeps the others in front. With now = 2.0, an
        // answer due at 2.0000005 is taken and one due at 2.00001 stays.
        auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                           [now](const Answer& a) { return a.due > now + DUE_TOLERANCE; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(_pending.end()));
        _pending.erase(split, _pending.end());
    }
    std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
        // Sequence numbers are unique, so equal due times still have one fixed order although
        // std::sort is not stable.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    std::vector<std::function<void()>> batch;
    batch.reserve(due.size());
    for (auto& answer : due) batch.push_back(std::move(answer.work));
    return batch;
}

void MobileAdsHub::DeliverDue() {
    if (!_freeRunning) {
        double now = _world->GetClock().RealTime();
        _deliveryNow = now;
        // All rounds use the same now. If 70 latency-0 answers each schedule the next, 64 run in
        // this frame and 6 in the following one.
        for (int round = 0; round < MAX_ROUNDS_PER_FRAME; ++round) {
            std::vector<std::function<void()>> batch = TakeDue(now);
            if (batch.empty()) break;
            RunOnClientThread(std::move(batch));
        }
    }
    std::vector<std::function<void()>> after;
    {
        std::lock_guard lock(_mutex);
        // Swapped out and run without the lock, so an action may post or schedule again; what it
        // posts here waits for the next DeliverDue.
        after.swap(_afterDelivery);
    }
    for (auto& action : after) Engine::World::RunGuarded(action);
}

void MobileAdsHub::RunOnClientThread(std::vector<std::function<void()>> batch) {
    std::unique_lock lock(_threadMutex);
    // After the stop nobody would set _batchDone, and the wait below would not end.
    if (_stop) return;
    _batch = std::move(batch);
    _batchReady = true;
    _batchDone = false;
    _wake.notify_one();
    // The main thread sleeps here until the batch has run, so an answer must not wait for
    // main-thread work.
    _done.wait(lock, [this] { return _batchDone; });
}

void MobileAdsHub::ThreadMain() {
    std::unique_lock lock(_threadMutex);
    for (;;) {
        _wake.wait(lock, [this] { return _batchReady || _stop || _freeRunning; });
        if (_stop) return;
        if (_freeRunning) {
            lock.unlock();
            FreeRunningMain();
            return;
        }
        auto batch = std::move(_batch);
        _batch.clear();
        _batchReady = false;
        lock.unlock();
        RunAnswers(batch);
        lock.lock();
        _batchDone = true;
        _done.notify_one();
    }
}

void MobileAdsHub::FreeRunningMain() {
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            // The earliest answer is looked up again after each wake-up. While waiting for one due
            // at 5, a new one due at 3 wakes the thread and shortens the wait; a spurious wake-up
            // just waits again.
            for (;;) {
                if (_shutDown) return;
                auto earliest = std::min_element(_pending.begin(), _pending.end(),
                                                 [](const Answer& a, const Answer& b) { return a.due < b.due; });
                if (earliest != _pending.end() && earliest->due <= WallSeconds() + DUE_TOLERANCE) break;
                if (earliest == _pending.end())
                    _scheduled.wait(lock);
                else
                    _scheduled.wait_for(lock, std::chrono::duration<double>(earliest->due - WallSeconds()));
            }
        }
        double now = WallSeconds();
        _deliveryNow = now;
        std::vector<std::function<void()>> batch = TakeDue(now);
        RunAnswers(batch);
    }
}

void MobileAdsHub::RunAnswers(std::vector<std::function<void()>>& batch) {
    for (auto& work : batch) {
        // An exception leaving the thread function would end the process; caught here, it costs
        // one answer and the rest of the batch still runs.
        try {
            work();
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    batch.clear();  // what the answers held is released on this thread, before the hand-back
}

void MobileAdsHub::Shutdown() {
    // These outlive both lock scopes, so whatever the dropped work holds is released with no mutex
    // held and its destructors may call the hub.
    std::vector<Answer> dropped;
    std::vector<std::function<void()>> droppedAfter;
    {
        std::lock_guard lock(_mutex);
        if (_shutDown) return;
        // _shutDown ends FreeRunningMain and refuses new work; _stop, set next, ends ThreadMain.
        // Both are needed because the thread may be in either loop.
        _shutDown = true;
        dropped.swap(_pending);
        droppedAfter.swap(_afterDelivery);
        _scheduled.notify_one();
    }
    {
        std::lock_guard lock(_threadMutex);
        _stop = true;
        _wake.notify_one();
    }
    // Waits for answers still running. A thread cannot join itself, so this must not be reached
    // from the client thread.
    if (_thread.joinable()) _thread.join();
}

}  // namespace Platform
