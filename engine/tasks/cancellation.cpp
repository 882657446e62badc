/*
 * Shares one cancel flag and one ordered set of callbacks between a source, its tokens and their
 * registrations. Cancel sets the flag once and runs the callbacks by id on the calling thread,
 * with the mutex released; a callback registered after that runs at once on the registering
 * thread. Disposing a registration removes its callback or, if another thread is running it, waits
 * for it to return.
 */
#include "engine/tasks/cancellation.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"

namespace Engine::Detail {
namespace {
void RunCallback(const std::function<void()>& callback) noexcept {
    try {
        callback();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}
}  // namespace

class CancellationState {
public:
    bool IsCancelled() const { return _cancelled.load(std::memory_order_acquire); }

    // 0 when the callback ran at once (already cancelled).
    uint64_t Add(std::function<void()>& callback) {
        {
            // Cancel sets the flag under this same mutex, so a callback is either stored before
            // Cancel drains the list or sees the flag and runs below.
            std::lock_guard lock(_mutex);
            if (!IsCancelled()) {
                uint64_t id = ++_nextId;
                _callbacks.emplace(id, std::move(callback));
                return id;
            }
        }
        RunCallback(callback);
        return 0;
    }

    // A callback that disposes its own registration must not wait, as it would wait for itself;
    // hence the thread check.
    void Remove(uint64_t id) {
        std::unique_lock lock(_mutex);
        if (_callbacks.erase(id)) return;
        // Running right now on another thread: wait until it has returned.
        if (_runningId == id && _runningThread != std::this_thread::get_id())
            _idle.wait(lock, [&] { return _runningId != id; });
    }

    void Cancel() {
        std::unique_lock lock(_mutex);
        // A second Cancel returns here, even while the first is still running callbacks.
        if (IsCancelled()) return;
        _cancelled.store(true, std::memory_order_release);
        _runningThread = std::this_thread::get_id();
        // Starts from the first entry each time, since a callback may remove others while the
        // mutex is free: if 1 removes 2, 3 runs next.
        while (!_callbacks.empty()) {
            auto first = _callbacks.begin();
            _runningId = first->first;
            std::function<void()> callback = std::move(first->second);
            _callbacks.erase(first);
            lock.unlock();
            RunCallback(callback);
            // Releases what the callback captured before _idle is notified, so a waiting Remove
            // returns after that.
            callback = nullptr;
            lock.lock();
            _runningId = 0;
            _idle.notify_all();
        }
    }

    void Clear() {
        // Declared before the lock and so destroyed after it: captured objects are released with
        // the mutex free, and their destructors may call Remove.
        std::map<uint64_t, std::function<void()>> dropped;
        std::lock_guard lock(_mutex);
        dropped.swap(_callbacks);
    }

private:
    std::atomic<bool> _cancelled{false};
    mutable std::mutex _mutex;
    std::condition_variable _idle;
    std::map<uint64_t, std::function<void()>> _callbacks;  // by id: the order of registration
    uint64_t _nextId = 0;
    uint64_t _runningId = 0;
    std::thread::id _runningThread;
};

}  // namespace Engine::Detail

namespace Engine {

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (_state && _id) _state->Remove(_id);
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->IsCancelled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException("The operation was canceled.");
}

// An empty registration means there is nothing to remove: no state, no callback, or one that Add
// has already run.
CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    uint64_t id = _state->Add(callback);
    if (id == 0) return {};
    return CancellationRegistration(_state, id);
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (_state && !_released) _state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const { return _state && _state->IsCancelled(); }

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(_state); }

// Drops the callbacks without running them and makes later Cancel calls do nothing; the flag stays
// as it was.
void CancellationTokenSource::Release() {
    if (_released || !_state) return;
    _released = true;
    _state->Clear();
}

}  // namespace Engine
