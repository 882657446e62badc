#include "engine/physics/contact_set.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace Engine {

bool ContactSet::Contains(Key key) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                               [](const Entry& e, const Key& k) { return e.key < k; });
    return it != _entries.end() && it->key == key && !it->ended;
}

void ContactSet::Replace(std::vector<Found> found, std::vector<Pair>& ended, std::vector<Pair>& begun) {
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());
    std::vector<Entry> next;
    next.reserve(found.size());
    begun.reserve(begun.size() + found.size());  // a first frame begins thousands
    auto old = _entries.begin();
    for (const Found& f : found) {
        for (; old != _entries.end() && old->key < f.key; ++old)
            if (!old->ended) ended.push_back(std::move(old->pair));
        if (old != _entries.end() && old->key == f.key && !old->ended) {
            // Still touching: the same two colliders, since a sequence names one.
            next.push_back(std::move(*old));
            ++old;
            continue;
        }
        if (old != _entries.end() && old->key == f.key) ++old;
        Pair pair{f.a, f.b};
        begun.push_back(pair);
        next.push_back({f.key, std::move(pair)});
    }
    for (; old != _entries.end(); ++old)
        if (!old->ended) ended.push_back(std::move(old->pair));
    _entries = std::move(next);
    _endedCount = 0;
    _indexed = false;
    _index.clear();
}

std::vector<ContactSet::Pair> ContactSet::EndAllOf(uint64_t sequence) {
    if (!_indexed) BuildIndex();
    std::vector<Pair> ended;
    auto it = _index.find(sequence);
    if (it == _index.end()) return ended;
    for (uint32_t place : it->second) {
        Entry& entry = _entries[place];
        if (entry.ended) continue;
        entry.ended = true;
        ++_endedCount;
        ended.push_back(entry.pair);
    }
    _index.erase(it);
    return ended;
}

void ContactSet::BuildIndex() {
    _index.clear();
    for (uint32_t place = 0; place < _entries.size(); ++place) {
        const Entry& entry = _entries[place];
        if (entry.ended) continue;
        _index[entry.key.first].push_back(place);
        _index[entry.key.second].push_back(place);
    }
    _indexed = true;
}

}  // namespace Engine
