#include "engine/physics/contact_set.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/core/read_hint.h"

namespace Engine {
namespace {

// How many pairs ahead the merge asks for the colliders whose handles it makes.
constexpr size_t PREFETCH_AHEAD = 16;

bool KeyBefore(const ContactSet::Found& x, const ContactSet::Found& y) { return x.key < y.key; }

// A step finds the pairs nearly in order (each collider finds its few pairs
// in turn): an insertion sort, which hands the rest to std::sort once the
// pairs have moved a few places each on average.
void SortByKey(std::vector<ContactSet::Found>& found) {
    const size_t budget = 8 * found.size();
    size_t moves = 0;
    for (size_t i = 1; i < found.size(); ++i) {
        if (!KeyBefore(found[i], found[i - 1])) continue;
        ContactSet::Found moving = found[i];
        size_t j = i;
        for (; j > 0 && KeyBefore(moving, found[j - 1]); --j) found[j] = found[j - 1];
        found[j] = moving;
        moves += i - j;
        if (moves > budget) {
            std::sort(found.begin(), found.end(), KeyBefore);
            return;
        }
    }
}

}  // namespace

bool ContactSet::Contains(Key key) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                               [](const Entry& e, const Key& k) { return e.key < k; });
    return it != _entries.end() && it->key == key && !it->ended;
}

void ContactSet::Replace(std::vector<Found> found, std::vector<Pair>& ended, std::vector<Pair>& begun) {
    SortByKey(found);
    found.erase(std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());
    std::vector<Entry> next;
    next.reserve(found.size());
    struct Fresh {
        uint32_t found, next;
    };
    std::vector<Fresh> fresh;  // the pairs that begin, handles still to make
    auto old = _entries.begin();
    for (uint32_t i = 0; i < found.size(); ++i) {
        const Found& f = found[i];
        for (; old != _entries.end() && old->key < f.key; ++old)
            if (!old->ended) {
                Count(old->pair, -1);
                ended.push_back(std::move(old->pair));
            }
        if (old != _entries.end() && old->key == f.key && !old->ended) {
            // Still touching: the same two colliders, since a sequence names one.
            next.push_back(std::move(*old));
            ++old;
            continue;
        }
        if (old != _entries.end() && old->key == f.key) ++old;
        fresh.push_back({i, static_cast<uint32_t>(next.size())});
        next.push_back({f.key, {}});
    }
    for (; old != _entries.end(); ++old)
        if (!old->ended) {
            Count(old->pair, -1);
            ended.push_back(std::move(old->pair));
        }
    // A handle reads its collider, and a long list's first frame begins
    // thousands of pairs: the colliders ahead are asked for.
    begun.reserve(begun.size() + fresh.size());
    for (size_t k = 0; k < fresh.size(); ++k) {
        if (k + PREFETCH_AHEAD < fresh.size()) {
            const Found& ahead = found[fresh[k + PREFETCH_AHEAD].found];
            PrefetchWhole(ahead.a);
            PrefetchWhole(ahead.b);
        }
        const Found& f = found[fresh[k].found];
        Pair& pair = next[fresh[k].next].pair;
        pair = {f.a, f.b};
        ++f.a->_contactCount;
        ++f.b->_contactCount;
        begun.push_back(pair);
    }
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
        Count(entry.pair, -1);
        ended.push_back(entry.pair);
    }
    _index.erase(it);
    return ended;
}

void ContactSet::Count(const Pair& pair, int change) {
    for (const Handle<Collider>& side : {pair.a, pair.b})
        if (Collider* collider = side.Get()) collider->_contactCount += change;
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
