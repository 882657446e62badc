#pragma once

#include <functional>
#include <memory>

#include "engine/core/world_inbox.h"

namespace Engine {

// How work on other threads reaches a world: an action posted through a
// sender runs on the world's main thread at the start of its next frame (in
// the main-thread queue's turn, in the order of posting). Copyable and safe to
// use from any thread. A sender knows whether its world still exists: once
// the world has ended, what is posted is dropped, and no later world ever
// receives it. A default sender reaches no world.
class WorldSender {
public:
    WorldSender() = default;

    // The live world with this identity; an empty sender once it has ended.
    static WorldSender ForWorld(WorldId id);
    // The world that work on the calling thread belongs to: on a world's main
    // thread the current world; on another thread the world it is bound to
    // (ThreadBinding), else the newest world that still lives. Empty when
    // there is none.
    static WorldSender ForThisThread();

    // Any thread. False when the action was dropped (no world, or it ended);
    // a dropped action is destroyed before the call returns.
    bool Post(std::function<void()> action) const;
    // Any thread: the world has not ended yet.
    bool IsAlive() const;
    // Refers to a world (that may have ended since).
    explicit operator bool() const { return static_cast<bool>(_inbox); }
    WorldId Id() const { return _inbox ? _inbox->id : 0; }
    std::thread::id MainThreadId() const { return _inbox ? _inbox->mainThread : std::thread::id{}; }
    // The calling thread is the world's main thread.
    bool IsWorldThread() const;

    class ThreadBinding;

private:
    friend class World;
    explicit WorldSender(std::shared_ptr<Detail::WorldInbox> inbox) : _inbox(std::move(inbox)) {}
    std::shared_ptr<Detail::WorldInbox> _inbox;
};

// While it lives, work begun on the calling thread (waits, continuations of
// tasks) belongs to the sender's world. For threads that serve one world,
// such as a client library's. Bindings nest.
class WorldSender::ThreadBinding {
public:
    explicit ThreadBinding(WorldSender sender);
    ~ThreadBinding();
    ThreadBinding(const ThreadBinding&) = delete;
    ThreadBinding& operator=(const ThreadBinding&) = delete;

private:
    WorldSender _previous;
};

}  // namespace Engine
