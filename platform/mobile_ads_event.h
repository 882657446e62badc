#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

// A multicast notification of an ad client, safe to subscribe to, leave and
// raise from any thread. Handlers run in the order they were added, on the
// raising thread, outside the lock (a handler may subscribe or leave; that
// takes effect from the next raise).
template <class... Args>
class ClientEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        std::lock_guard lock(_mutex);
        Id id = ++_nextId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(Id id) {
        std::lock_guard lock(_mutex);
        _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [id](auto& e) { return e.id == id; }),
                        _handlers.end());
    }
    void Clear() {
        std::vector<Entry> dropped;
        std::lock_guard lock(_mutex);
        dropped.swap(_handlers);
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        for (auto& entry : snapshot)
            if (entry.handler) entry.handler(args...);
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    mutable std::mutex _mutex;
    std::vector<Entry> _handlers;
    Id _nextId = 0;
};

}  // namespace Platform
