#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Runs fn; an error that escapes is logged at exception level.
void RunUiListenerGuarded(const std::function<void()>& fn);

// A listener list for interface events (a button's click, a slider's value).
// Listeners run in the order of addition; each runs guarded: an error in one
// is written to the log at exception level and the others still run. A
// listener added or removed during Invoke takes effect from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener listener) {
        Id id = ++_nextId;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        auto snapshot = _listeners;
        for (auto& entry : snapshot)
            if (entry.listener) RunUiListenerGuarded([&] { entry.listener(args...); });
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    Id _nextId = 0;
};

}  // namespace Engine
