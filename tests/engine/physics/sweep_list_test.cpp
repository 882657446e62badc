#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/sweep_list.h"

using namespace Engine;

namespace {

using Extent = SweepList::Extent;

std::vector<Extent> Numbered(const std::vector<std::pair<float, float>>& ends) {
    std::vector<Extent> extents;
    for (uint32_t i = 0; i < ends.size(); ++i) extents.push_back({ends[i].first, ends[i].second, i});
    return extents;
}

// What a comparison sort gives: by low end, equal ends in the order given,
// NaN ends left out.
std::vector<uint32_t> StableOrder(std::vector<Extent> extents) {
    std::erase_if(extents, [](const Extent& e) { return std::isnan(e.low) || std::isnan(e.high); });
    std::stable_sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.low < b.low; });
    std::vector<uint32_t> items;
    for (const Extent& e : extents) items.push_back(e.item);
    return items;
}

std::vector<uint32_t> ItemsOf(const std::vector<Extent>& extents) {
    std::vector<uint32_t> items;
    for (const Extent& e : extents) items.push_back(e.item);
    return items;
}

// The sort goes digit by digit over the floats' bits; each case stresses one
// part of it: signs, zeros of both signs, infinities, keys that differ only in
// the lowest or the highest digit (the others are skipped), ties.
TEST(SweepListTest, SortsByLowEndAsAStableComparisonSortWould) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> ends;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one", {{2, 3}}},
        {"descending, as a list laid out downwards", {{5, 6}, {4, 5}, {3, 4}, {2, 3}, {1, 2}, {0, 1}}},
        {"negatives and positives", {{-1, 0}, {3, 4}, {-7.5f, -7}, {0.5f, 1}, {-0.25f, 2}, {100, 101}, {-100, -99}}},
        {"ties keep the order given", {{1, 2}, {0, 5}, {1, 3}, {0, 1}, {1, 1}, {0, 2}}},
        {"zeros of both signs tie", {{0.0f, 1}, {-0.0f, 1}, {0.0f, 2}, {-0.0f, 3}, {-tiny, 0}, {tiny, 1}}},
        {"infinite ends", {{inf, inf}, {-inf, 0}, {0, inf}, {-inf, inf}, {1, 2}}},
        {"NaN ends are left out", {{nan, 1}, {1, 2}, {0, nan}, {nan, nan}, {-1, 0}}},
        {"only the lowest bits differ",
         {{1.0000002f, 2}, {1.0000001f, 2}, {1, 2}, {1.0000004f, 2}, {1.0000003f, 2}}},
        {"only the highest bits differ", {{std::ldexp(1.0f, 100), 0}, {1, 0}, {-std::ldexp(1.0f, 100), 0}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SweepList list;
        list.Assign(Numbered(c.ends));
        EXPECT_EQ(ItemsOf(list.Sorted()), StableOrder(Numbered(c.ends)));
    }
}

TEST(SweepListTest, ManyExtentsSortAsAStableComparisonSortWould) {
    // Coarse values give many ties; the spread gives keys across every digit.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> steps(-4000, 4000);
    std::vector<std::pair<float, float>> ends;
    for (int i = 0; i < 20000; ++i) {
        float low = steps(random) * 0.25f * (i % 3 == 0 ? 1e6f : 1.0f);
        ends.push_back({low, low + 1});
    }
    SweepList list;
    list.Assign(Numbered(ends));
    EXPECT_EQ(ItemsOf(list.Sorted()), StableOrder(Numbered(ends)));
}

// Every extent that meets the query, touching included, is visited once, and
// no other; a wide extent far below the query still reaches it.
TEST(SweepListTest, VisitsExactlyTheExtentsThatMeetAQuery) {
    const std::vector<std::pair<float, float>> ends = {
        {0, 1}, {1, 2}, {2, 3}, {0.5f, 2.5f}, {-10, 10}, {3, 4}, {-2, -1}, {2.5f, 2.5f}, {6, 7}, {-1, 0},
    };
    struct Query {
        float low, high;
    };
    const Query queries[] = {{1, 2}, {2.5f, 2.5f}, {4, 6}, {-20, -15}, {7, 7}, {-1.5f, 0.25f}, {10, 11}, {-30, 30}};
    SweepList list;
    list.Assign(Numbered(ends));
    for (const Query& q : queries) {
        SCOPED_TRACE(testing::Message() << "query [" << q.low << ", " << q.high << "]");
        std::vector<uint32_t> visited;
        list.ForEachMeeting(q.low, q.high, [&](uint32_t item) { visited.push_back(item); });
        std::vector<uint32_t> meeting;
        for (uint32_t i = 0; i < ends.size(); ++i)
            if (ends[i].first <= q.high && ends[i].second >= q.low) meeting.push_back(i);
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, meeting);
    }
}

// Queries one after another, in the order of their ends, the reverse, and
// shuffled: each search starts where the one before left off.
TEST(SweepListTest, QueriesInAnyOrderVisitTheExtentsThatMeetThem) {
    // Quarters of small numbers: the differences are exact, so "meets" is
    // exactly what the window gives.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> place(-2000, 2000), length(0, 12);
    auto interval = [&] {
        float low = place(random) * 0.25f;
        return std::pair{low, low + length(random) * 0.25f};
    };
    std::vector<std::pair<float, float>> ends(3000), queries(2000);
    for (auto& e : ends) e = interval();
    for (auto& q : queries) q = interval();
    std::vector<std::pair<float, float>> ascending = queries, descending = queries;
    std::sort(ascending.begin(), ascending.end());
    std::sort(descending.rbegin(), descending.rend());
    struct Order {
        const char* name;
        const std::vector<std::pair<float, float>>& queries;
    };
    for (const Order& order : {Order{"ascending", ascending}, Order{"descending", descending}, Order{"shuffled", queries}}) {
        SCOPED_TRACE(order.name);
        SweepList list;
        list.Assign(Numbered(ends));
        for (auto [low, high] : order.queries) {
            std::vector<uint32_t> visited, meeting;
            list.ForEachMeeting(low, high, [&](uint32_t item) { visited.push_back(item); });
            for (uint32_t i = 0; i < ends.size(); ++i)
                if (ends[i].first <= high && ends[i].second >= low) meeting.push_back(i);
            std::sort(visited.begin(), visited.end());
            ASSERT_EQ(visited, meeting) << "query [" << low << ", " << high << "]";
        }
    }
}

}  // namespace
