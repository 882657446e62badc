/*
 * Checks at which rows of an add-ons list ad blocks appear and where they land among the children.
 * The spawner works in two steps that share one list of positions: SetAdPositionsInList turns a
 * row count into positions, and AddAdToList looks a row number up there and creates a block if it
 * finds it. The count therefore has to be given before the rows are reported, and a row has to
 * exist before it is reported for the block to follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace {

// The build function is empty, so a block is a bare object that the tests know by its name or by
// the child count alone.
Engine::Prefab NativeAdBlock() {
    return {"NativeAd", [](Engine::GameObject&) {}};
}

// Positions run 1, 4, 7 and so on, up to and including the count. A count of 8 gives 1, 4, 7
// because 10 lies past the end; zero and negative counts give none.
TEST(NativeAdSpawnerOnAddonsList, PositionsAreOneThenEveryThirdRow) {
    struct Case {
        int count;
        std::vector<int32_t> positions;
    };
    const Case cases[] = {
        {-5, {}}, {0, {}}, {1, {1}}, {3, {1}}, {4, {1, 4}}, {8, {1, 4, 7}}, {10, {1, 4, 7, 10}}, {12, {1, 4, 7, 10}},
    };
    TestSupport::TestWorld tw;
    for (const auto& c : cases) {
        // A new object for each case, because positions pile up in a spawner and an earlier count
        // would show in the next result.
        auto& content = tw.world.CreateObject("Content");
        auto& spawner = content.AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdBlock());
        spawner.SetAdPositionsInList(c.count);
        EXPECT_EQ(spawner.AdPositionsInList(), c.positions) << "count " << c.count;
    }
}

// The second call adds its 1 behind the 1 and 4 of the first, so duplicates stay in the list and
// the order is that of the calls, not of the numbers.
TEST(NativeAdSpawnerOnAddonsList, PositionsAreAppendedNotReplaced) {
    TestSupport::TestWorld tw;
    auto& spawner = tw.world.CreateObject("Content").AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdBlock());
    spawner.SetAdPositionsInList(4);
    spawner.SetAdPositionsInList(1);
    EXPECT_EQ(spawner.AdPositionsInList(), (std::vector<int32_t>{1, 4, 1}));
}

TEST(NativeAdSpawnerOnAddonsList, BlockIsCreatedAsLastChildOnlyAfterListedRows) {
    TestSupport::TestWorld tw;
    auto& content = tw.world.CreateObject("Content");
    auto& spawner = content.AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdBlock());
    // A count of 5 lists rows 1 and 4.
    spawner.SetAdPositionsInList(5);
    for (int row = 1; row <= 5; ++row) {
        // The row comes first: a block is added at the end of the children, so reporting the row
        // before creating it would put the block above it.
        tw.world.CreateObject("Row" + std::to_string(row), &content);
        spawner.AddAdToList(row);
    }
    std::vector<std::string> names;
    for (auto* child : content.Children()) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Row1", "NativeAd", "Row2", "Row3", "Row4", "NativeAd", "Row5"}));
}

// A number listed twice still yields one block. The counts 13 and 4 list 1, 4, 7, 10, 13, 1, 4,
// and row 4 must add a single child.
TEST(NativeAdSpawnerOnAddonsList, ABlockFollowsARowExactlyWhenItsNumberIsListed) {
    const std::vector<std::vector<int>> countsPerCase = {{}, {1}, {2}, {9}, {10}, {11}, {13, 4}, {4, 13}, {-3, 7}, {0}};
    for (const auto& counts : countsPerCase) {
        SCOPED_TRACE(::testing::PrintToString(counts));
        TestSupport::TestWorld tw;
        auto& content = tw.world.CreateObject("Content");
        auto& spawner = content.AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdBlock());
        for (int count : counts) spawner.SetAdPositionsInList(count);
        const auto& listed = spawner.AdPositionsInList();
        // The range starts below the first position and ends above 13, the highest listed, so
        // numbers outside the list are tried on both sides.
        for (int row = -2; row <= 20; ++row) {
            const size_t before = content.ChildCount();
            spawner.AddAdToList(row);
            const bool expected = std::find(listed.begin(), listed.end(), row) != listed.end();
            EXPECT_EQ(content.ChildCount() - before, expected ? 1u : 0u) << "row " << row;
        }
    }
}

TEST(NativeAdSpawnerOnAddonsList, NoPositionsMeansNoBlocks) {
    TestSupport::TestWorld tw;
    auto& content = tw.world.CreateObject("Content");
    auto& spawner = content.AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdBlock());
    spawner.AddAdToList(1);
    EXPECT_EQ(content.ChildCount(), 0u);
}

}  // namespace
