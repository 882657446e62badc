#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// The extents of shapes along one axis, sorted by their low end, so that the
// shapes whose extents meet a given one lie in one window of the list. The
// contact step keeps its ordinary colliders here; it reads only these few
// bytes per collider until the extents on the axis are known to meet.
class SweepList {
public:
    struct Extent {
        float low, high;
        uint32_t item;  // the caller's index of the shape
    };

    // Takes the extents and sorts them by low end, equal ends in the order
    // given. Extents with a NaN end are left out: they meet no other.
    void Assign(std::vector<Extent> extents);

    // Calls visit(item) for every listed extent that meets [low, high]
    // (touching counts) and starts at or after `low - Widest()`: all that
    // meet it, but for rounding in that difference. The search for the
    // window starts where the previous query's began, so queries made in
    // about the order of their ends take a few steps each.
    template <class Visit>
    void ForEachMeeting(float low, float high, Visit&& visit);

    const std::vector<Extent>& Sorted() const { return _sorted; }
    float Widest() const { return _widest; }

private:
    // The first place whose extent starts at or after `low`, as
    // std::lower_bound finds it, searched for outwards from _lastStart.
    size_t FirstFrom(float low);

    std::vector<Extent> _sorted;
    float _widest = 0;
    size_t _lastStart = 0;
};

template <class Visit>
void SweepList::ForEachMeeting(float low, float high, Visit&& visit) {
    const Extent* end = _sorted.data() + _sorted.size();
    for (const Extent* e = _sorted.data() + FirstFrom(low - _widest); e != end && e->low <= high; ++e)
        if (e->high >= low) visit(e->item);
}

}  // namespace Engine
