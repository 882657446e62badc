#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Names one world for the life of the process: identities are never reused,
// so a number kept past its world's end can never reach a newer world.
using WorldId = uint64_t;

namespace Detail {

// Actions posted to one world from any thread, waiting for its main thread.
// The world makes it and closes it when it ends; senders share it, so a
// closed inbox outlives its world and drops what arrives.
class WorldInbox {
public:
    WorldInbox(WorldId id, std::thread::id mainThread) : id(id), mainThread(mainThread) {}

    // Any thread. Hands the action back when the inbox is closed, so the
    // caller destroys it outside the lock (it may own anything).
    std::function<void()> Push(std::function<void()> action);
    std::vector<std::function<void()>> TakeAll();
    size_t Count() const;
    bool IsOpen() const;
    // The world has ended: what is waiting is returned, later posts are dropped.
    std::vector<std::function<void()>> Close();

    const WorldId id;
    const std::thread::id mainThread;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
    bool _open = true;
};

// The inboxes of the worlds that live, by identity (any thread).
void RegisterInbox(const std::shared_ptr<WorldInbox>& inbox);
void UnregisterInbox(WorldId id);
std::shared_ptr<WorldInbox> FindInbox(WorldId id);
// The newest world that still lives, for threads bound to none.
std::shared_ptr<WorldInbox> NewestInbox();

}  // namespace Detail
}  // namespace Engine
