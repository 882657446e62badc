#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A multicast list of callbacks, invoked in the order of addition. Add()
// returns an id for Remove(); a callback added or removed while the event
// runs takes effect from the next Invoke(). The owner keeps the event private
// and hands out Sink() to those who subscribe.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Callback callback) {
        Id id = ++_nextId;
        _entries.push_back({id, std::move(callback)});
        return id;
    }
    void Remove(Id id) {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [id](auto& e) { return e.id == id; }),
                       _entries.end());
    }
    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (auto& entry : snapshot)
            if (entry.callback) entry.callback(args...);
    }

private:
    struct Entry {
        Id id;
        Callback callback;
    };
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

}  // namespace Engine
