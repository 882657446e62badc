#pragma once

#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/core/world_sender.h"

namespace Engine {

// Runs actions on the main thread at the start of the next frame. Any thread
// may post, through the world's WorldSender; actions run in the order they
// were posted, in the EarlyUpdate phase of the first frame that begins after
// the post, each guarded (an error is logged at exception level and the next
// action still runs). An action posted while the queue runs waits for the
// following frame. Posts wait in the world itself, keyed by nothing that a
// later world could share: what is posted once the world has ended is
// dropped.
class MainThreadQueue : public FrameSystem {
public:
    // A copyable poster that a client thread can keep: posting through it is
    // safe from any thread and is dropped quietly once the world is gone.
    using Sender = WorldSender;

    // Made on the main thread, through World::System<MainThreadQueue>().
    explicit MainThreadQueue(World& world);

    // Any thread, while the world lives (a thread that may outlive it keeps a
    // Sender instead).
    void Post(std::function<void()> action);
    Sender GetSender() const { return _world.GetSender(); }
    // Any thread, while `world` lives: posts to it (posts made before its
    // queue exists run once it is made).
    static void PostTo(const World& world, std::function<void()> action);
    // Any thread: posts to the world with this identity; false (the action
    // dropped) once that world has ended.
    static bool PostTo(WorldId world, std::function<void()> action);

    // Actions waiting for the next frame (any thread, while the world lives).
    size_t PendingCount() const;

    void RunPhase(FramePhase phase) override;

private:
    World& _world;
};

}  // namespace Engine
