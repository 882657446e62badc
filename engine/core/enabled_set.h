#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/handle.h"

namespace Engine {

// The components of one kind that are enabled on active objects, kept by a
// service from the components' enable and disable hooks, in the order of
// their places (a place is given once, so it stays when a component leaves
// and comes back). A service that walks only these pays nothing per frame
// for the many that are off.
template <class T>
class EnabledSet {
public:
    // Gives a place to a component's slot for it (0: none yet), when it has none.
    void Reserve(uint64_t& place) {
        if (place == 0) place = _nextPlace++;
    }
    void Add(T& component, uint64_t& place) {
        Reserve(place);
        _entries[place] = &component;
    }
    void Remove(uint64_t place) { _entries.erase(place); }

    // The live members in order. A member destroyed without its disable hook
    // (an object destroyed outright while its activation was being spread)
    // is dropped here.
    std::vector<T*> Live() {
        std::vector<T*> live;
        live.reserve(_entries.size());
        for (auto it = _entries.begin(); it != _entries.end();) {
            if (T* entry = it->second.Get()) {
                live.push_back(entry);
                ++it;
            } else {
                it = _entries.erase(it);
            }
        }
        return live;
    }

private:
    uint64_t _nextPlace = 1;
    std::map<uint64_t, Handle<T>> _entries;
};

}  // namespace Engine
