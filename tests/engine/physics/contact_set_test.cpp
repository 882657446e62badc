/*
 * Checks that a contact set reports the same changes whatever order its pairs are found in. Two
 * sorted lists of pairs stand for two steps in a row, and the standard set differences between
 * them give the expected ended and begun pairs. Each arrangement of the lists is passed through
 * Replace twice on a fresh set, and the reported pairs are turned back into number keys for
 * comparison with the sorted expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_set.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

using Key = ContactSet::Key;

// Colliders numbered from 1, each standing for the sequence of its number.
struct Colliders {
    explicit Colliders(int count) {
        for (int i = 0; i < count; ++i) all.push_back(&test.world.CreateObject("c").AddComponent<BoxCollider>());
    }
    // Numbers start at 1 and the vector at 0, hence the subtraction; a key must lie between 1 and
    // the number of colliders.
    ContactSet::Found Found(Key key) const { return {key, all[key.first - 1], all[key.second - 1]}; }
    Key KeyOf(const ContactSet::Pair& pair) const {
        // The position in the list plus one gives the number back. A pointer that is not in the
        // list gets the count plus one, which no expected key contains, so the comparison fails.
        auto number = [&](const Collider* c) { return uint64_t(std::find(all.begin(), all.end(), c) - all.begin() + 1); };
        return {number(pair.a.Get()), number(pair.b.Get())};
    }
    std::vector<Key> KeysOf(const std::vector<ContactSet::Pair>& pairs) const {
        std::vector<Key> keys;
        for (const auto& pair : pairs) keys.push_back(KeyOf(pair));
        return keys;
    }
    TestSupport::TestWorld test;
    std::vector<Collider*> all;
};

// Whatever order a step finds its pairs in (in order, nearly in order as a
// long list gives them, reversed, shuffled, with repeats), the contacts and
// what began and ended come out in pair order, each pair once.
TEST(ContactSetTest, PairsFoundInAnyOrderBeginAndEndInPairOrder) {
    constexpr int COLLIDERS = 400;
    Colliders colliders(COLLIDERS);
    std::vector<Key> first, second;
    // Gives the 200 pairs (1,2), (3,4) up to (399,400), already in order.
    for (uint64_t a = 1; a < COLLIDERS; a += 2) first.push_back({a, a + 1});
    // Gives the 133 pairs (1,3), (4,6) up to (397,399). Their numbers differ by 2, so none of them
    // equals a pair of the first list.
    for (uint64_t a = 1; a + 2 <= COLLIDERS; a += 3) second.push_back({a, a + 2});
    second.insert(second.end(), first.begin(), first.begin() + 50);  // still touching
    // The set differences below need sorted ranges, and the results of Replace are compared with
    // lists in this order.
    std::sort(second.begin(), second.end());

    auto nearly = [](std::vector<Key> keys) {
        // Swaps the ends of each group of four, so 0 1 2 3 becomes 3 1 2 0; an incomplete group at
        // the end stays as it is.
        for (size_t i = 0; i + 3 < keys.size(); i += 4) std::swap(keys[i], keys[i + 3]);
        return keys;
    };
    auto reversed = [](std::vector<Key> keys) {
        std::reverse(keys.begin(), keys.end());
        return keys;
    };
    auto shuffled = [](std::vector<Key> keys) {
        // The fixed seed makes each run use the same arrangement.
        std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
        return keys;
    };
    auto repeated = [&](std::vector<Key> keys) {
        // A shuffled copy followed by the original list gives each pair twice, with the two copies
        // mostly far apart.
        std::vector<Key> twice = shuffled(keys);
        twice.insert(twice.end(), keys.begin(), keys.end());
        return twice;
    };
    const std::pair<const char*, std::function<std::vector<Key>(std::vector<Key>)>> orders[] = {
        {"in order", [](std::vector<Key> keys) { return keys; }},
        {"nearly in order", nearly},
        {"reversed", reversed},
        {"shuffled", shuffled},
        {"with repeats", repeated},
    };
    std::vector<Key> ended;
    // 150 pairs end, (101,102) to (399,400), because the first 50 of the 200 are still touching in
    // the second step.
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(ended));
    std::vector<Key> begun;
    std::set_difference(second.begin(), second.end(), first.begin(), first.end(), std::back_inserter(begun));

    for (const auto& [name, arrange] : orders) {
        SCOPED_TRACE(name);
        ContactSet set;
        auto replace = [&](const std::vector<Key>& keys, std::vector<ContactSet::Pair>& endedPairs,
                           std::vector<ContactSet::Pair>& begunPairs) {
            std::vector<ContactSet::Found> found;
            for (Key key : arrange(keys)) found.push_back(colliders.Found(key));
            set.Replace(std::move(found), endedPairs, begunPairs);
        };
        std::vector<ContactSet::Pair> endedPairs, begunPairs;
        replace(first, endedPairs, begunPairs);
        EXPECT_TRUE(endedPairs.empty());
        EXPECT_EQ(colliders.KeysOf(begunPairs), first);
        // In the case with repeats 400 pairs are handed in and 200 must be counted.
        EXPECT_EQ(set.Count(), first.size());

        // Emptied so that the checks below see only what the second Replace reports.
        endedPairs.clear();
        begunPairs.clear();
        replace(second, endedPairs, begunPairs);
        EXPECT_EQ(colliders.KeysOf(endedPairs), ended);
        EXPECT_EQ(colliders.KeysOf(begunPairs), begun);
        EXPECT_EQ(set.Count(), second.size());
        for (Key key : second) EXPECT_TRUE(set.Contains(key));
        for (Key key : ended) EXPECT_FALSE(set.Contains(key));
    }
}

}  // namespace
