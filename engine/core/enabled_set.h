#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace Engine {

// A component's entry in an EnabledSet: its place in the set's order (given
// once, so it stays when the component leaves and comes back) and where it
// stands in the set while it is a member.
struct EnabledSlot {
    static constexpr size_t NONE = static_cast<size_t>(-1);
    uint64_t place = 0;
    size_t index = NONE;
};

// The components of one kind that are enabled on active objects, kept by a
// service from the components' enable and disable hooks, each with a slot of
// its own. Adding and removing cost the same whatever the size, so switching
// thousands of rows on and off stays cheap, and a service that walks only the
// members pays nothing per frame for the many that are off.
template <class T>
class EnabledSet {
public:
    // Gives the slot a place when it has none.
    void Reserve(EnabledSlot& slot) {
        if (slot.place == 0) slot.place = _nextPlace++;
    }
    void Add(T& component, EnabledSlot& slot) {
        Reserve(slot);
        if (slot.index != EnabledSlot::NONE) return;
        if (!_entries.empty() && _entries.back().place > slot.place) _sorted = false;
        slot.index = _entries.size();
        _entries.push_back({slot.place, &component, &slot});
    }
    void Remove(EnabledSlot& slot) {
        const size_t i = slot.index;
        if (i == EnabledSlot::NONE || i >= _entries.size() || _entries[i].slot != &slot) return;
        slot.index = EnabledSlot::NONE;
        if (i + 1 != _entries.size()) {
            _entries[i] = std::move(_entries.back());
            _sorted = false;
            if (_entries[i].member) _entries[i].slot->index = i;
        }
        _entries.pop_back();
    }

    // The live members, by place or in any order. A member
    // destroyed without its disable hook (an object destroyed outright while
    // its activation was being spread) is dropped here.
    enum class Order { ByPlace, Any };
    std::vector<T*> Live(Order order = Order::ByPlace) {
        // Add and Remove keep every member's index; only dropping the dead
        // and sorting move members, and only then are the indices written
        // again (each write touches a member far from the others).
        bool moved = std::erase_if(_entries, [](const Entry& e) { return !e.member; }) > 0;
        if (order == Order::ByPlace && !_sorted) {
            std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.place < b.place; });
            _sorted = true;
            moved = true;
        }
        std::vector<T*> live;
        live.reserve(_entries.size());
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (moved) _entries[i].slot->index = i;
            live.push_back(_entries[i].member.Get());
        }
        return live;
    }

private:
    struct Entry {
        uint64_t place;
        Handle<T> member;
        EnabledSlot* slot;  // in the member itself: used only while the member lives
    };
    uint64_t _nextPlace = 1;
    bool _sorted = true;
    std::vector<Entry> _entries;
};

}  // namespace Engine
