#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace Engine {

class Collider;

// The physics system's contacts, as pairs of colliders ordered by their
// sequences (the earlier collider first), kept sorted by that pair. It keeps
// each collider's count of the contacts it is in, before anyone is told.
//
// A step replaces them all at once by merging the new pairs with the old,
// which tells what ended and what began in pair order. Between steps a
// collider's destruction ends its contacts one collider at a time; an index
// from each collider to its contacts is built at the first such ending and
// kept until the next step, so ending a world whose thousands of colliders
// still touch costs each collider only its own contacts.
class ContactSet {
public:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Handle<Collider> a, b;
    };
    // A pair found by a step; the pointers are valid for that step.
    struct Found {
        Key key;
        Collider* a;
        Collider* b;
    };

    size_t Count() const { return _entries.size() - _endedCount; }
    bool Contains(Key key) const;

    // Makes `found` the contacts. The pairs that are no longer there go to
    // `ended`, the new ones to `begun`, each in pair order.
    void Replace(std::vector<Found> found, std::vector<Pair>& ended, std::vector<Pair>& begun);
    // Ends the contacts of the collider with this sequence, in pair order.
    std::vector<Pair> EndAllOf(uint64_t sequence);

private:
    struct Entry {
        Key key;
        Pair pair;
        bool ended = false;  // by EndAllOf since the last step
    };
    void BuildIndex();
    // Counts a pair that began (+1) or ended (-1) on both its colliders.
    static void Count(const Pair& pair, int change);

    std::vector<Entry> _entries;
    size_t _endedCount = 0;
    bool _indexed = false;
    // For each collider's sequence, the places of its entries (ascending).
    std::unordered_map<uint64_t, std::vector<uint32_t>> _index;
};

}  // namespace Engine
