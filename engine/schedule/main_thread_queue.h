#pragma once

#include <functional>
#include <memory>

#include "engine/core/world.h"

namespace Engine {

// Runs actions on the main thread at the start of the next frame. Any thread
// may post; actions run in the order they were posted, in the EarlyUpdate
// phase of the first frame that begins after the post, each guarded (an
// error is logged at exception level and the next action still runs). An
// action posted while the queue runs waits for the following frame.
class MainThreadQueue : public FrameSystem {
public:
    class State;

    // A copyable poster that a client thread can keep: posting through it is
    // safe from any thread and is dropped quietly once the world is gone.
    class Sender {
    public:
        Sender() = default;
        void Post(std::function<void()> action) const;
        explicit operator bool() const { return static_cast<bool>(_state); }

    private:
        friend class MainThreadQueue;
        explicit Sender(std::shared_ptr<State> state) : _state(std::move(state)) {}
        std::shared_ptr<State> _state;
    };

    // Made on the main thread, through World::System<MainThreadQueue>().
    explicit MainThreadQueue(World& world);
    ~MainThreadQueue() override;

    // Any thread.
    void Post(std::function<void()> action);
    Sender GetSender() const { return Sender(_state); }
    // Any thread: posts to the queue of `world` (made on the main thread
    // sooner or later; posts made before that run once it exists).
    static void PostTo(const World& world, std::function<void()> action);

    // Actions waiting for the next frame (any thread).
    size_t PendingCount() const;

    void RunPhase(FramePhase phase) override;

private:
    const World& _world;
    std::shared_ptr<State> _state;
};

}  // namespace Engine
