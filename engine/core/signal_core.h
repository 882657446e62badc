#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// What an error escaping a handler does to an emission.
enum class HandlerErrors {
    Propagate,       // the emission stops and the error reaches the emitter
    LogAndContinue,  // it is written to the log at exception level; the others still run
};

namespace Detail {

// One connected handler; the typed signal keeps its callable in a subclass.
class SignalSlot {
public:
    virtual ~SignalSlot() = default;

private:
    friend class SignalCore;
    uint64_t _id = 0;
    int _running = 0;  // emissions that are running it now
    bool _connected = true;
};

// The untyped part of a signal, shared with its connections (weakly), so
// that a connection may outlive its signal. Any thread.
//
// Handlers run in the order they were connected, outside the lock. One
// connected during an emission runs from the next one; one disconnected
// during an emission does not run in it any more. Disconnecting a handler
// that runs on another thread waits until it has returned; disconnecting one
// that runs on this thread (itself, or a handler up the stack) does not wait:
// it is let go when it returns. Handlers are destroyed outside the lock.
class SignalCore {
public:
    using Invoker = void (*)(SignalSlot& slot, void* arguments);

    SignalCore() = default;
    SignalCore(const SignalCore&) = delete;
    SignalCore& operator=(const SignalCore&) = delete;

    uint64_t Add(std::unique_ptr<SignalSlot> slot);
    void Remove(uint64_t id);
    // Disconnects every handler without waiting for running ones.
    void RemoveAll();
    bool IsConnected(uint64_t id) const;
    size_t Count() const;
    void Emit(Invoker invoke, void* arguments, HandlerErrors errors);

private:
    // An emission in progress, on the stack of its thread.
    struct Emission {
        std::thread::id thread;
        uint64_t running = 0;  // the slot it runs now
        Emission* next = nullptr;
    };

    std::vector<std::unique_ptr<SignalSlot>>::iterator Find(uint64_t id);
    bool RunsElsewhere(uint64_t id) const;
    void Unlink(Emission& emission);

    mutable std::mutex _mutex;
    std::condition_variable _idle;
    std::vector<std::unique_ptr<SignalSlot>> _slots;  // ascending ids: the order of connection
    Emission* _emissions = nullptr;
    uint64_t _lastId = 0;
    int _waiting = 0;
};

}  // namespace Detail
}  // namespace Engine
