#include "engine/schedule/main_thread_queue.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {

class MainThreadQueue::State {
public:
    void Push(std::function<void()> action) {
        std::lock_guard lock(_mutex);
        if (_closed) return;
        _actions.push_back(std::move(action));
    }
    std::vector<std::function<void()>> TakeAll() {
        std::lock_guard lock(_mutex);
        return std::exchange(_actions, {});
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _actions.size();
    }
    // The world is gone: later posts are dropped.
    std::vector<std::function<void()>> Close() {
        std::lock_guard lock(_mutex);
        _closed = true;
        return std::exchange(_actions, {});
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
    bool _closed = false;
};

namespace {
// Queues by world, so that a thread holding only the world can post.
std::mutex g_registryMutex;
std::unordered_map<const World*, std::shared_ptr<MainThreadQueue::State>>& Registry() {
    static std::unordered_map<const World*, std::shared_ptr<MainThreadQueue::State>> registry;
    return registry;
}
std::shared_ptr<MainThreadQueue::State> StateFor(const World& world) {
    std::lock_guard lock(g_registryMutex);
    auto& slot = Registry()[&world];
    if (!slot) slot = std::make_shared<MainThreadQueue::State>();
    return slot;
}
}  // namespace

void MainThreadQueue::Sender::Post(std::function<void()> action) const {
    if (_state && action) _state->Push(std::move(action));
}

MainThreadQueue::MainThreadQueue(World& world) : _world(world), _state(StateFor(world)) {}

MainThreadQueue::~MainThreadQueue() {
    {
        std::lock_guard lock(g_registryMutex);
        Registry().erase(&_world);
    }
    // Destroy what never ran outside the lock: the actions may own anything.
    auto dropped = _state->Close();
}

void MainThreadQueue::Post(std::function<void()> action) {
    if (action) _state->Push(std::move(action));
}

void MainThreadQueue::PostTo(const World& world, std::function<void()> action) {
    if (action) StateFor(world)->Push(std::move(action));
}

size_t MainThreadQueue::PendingCount() const { return _state->Count(); }

void MainThreadQueue::RunPhase(FramePhase phase) {
    if (phase != FramePhase::EarlyUpdate) return;
    auto actions = _state->TakeAll();
    for (auto& action : actions) World::RunGuarded(action);
}

}  // namespace Engine
