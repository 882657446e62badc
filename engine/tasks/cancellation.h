#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class CancellationTokenSource;
namespace Detail {
class CancellationState;
}

// A subscription to a token's cancellation. Its destructor (or Dispose)
// removes the callback; once it has returned, the callback will not run, and
// if the callback is running on another thread at that moment, it waits for
// it to end. Move-only.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::shared_ptr<Detail::CancellationState> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    std::shared_ptr<Detail::CancellationState> _state;
    uint64_t _id = 0;
};

// A cheap copyable view of a source's cancellation. A default token (None())
// is never cancelled. Safe to read from any thread.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // The callback runs once, on the thread that calls Cancel(), or at once
    // inside Register() when the token is already cancelled. Callbacks run in
    // the order they were registered; an error escaping one is logged at
    // exception level and the others still run.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancellationState> _state;
};

// The side that requests cancellation. Move-only; tokens handed out keep
// working after the source is released or destroyed (a released source that
// was not cancelled leaves its tokens uncancelled for good).
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource() { Release(); }

    // Any thread. Marks every token cancelled and runs the registered callbacks
    // on this thread; later calls do nothing. After Release() it does nothing.
    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const;
    // Drops the registered callbacks; the source can no longer cancel.
    void Release();
    bool IsReleased() const { return _released; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
    bool _released = false;
};

}  // namespace Engine
