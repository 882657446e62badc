/*
 * Checks when the list loader creates its rows and how they interleave with advertisement blocks.
 * ListScene puts a spawner and a loader on one content object and injects it, but leaves the first
 * frame to the test, so that the state before it can be examined. ChildPattern() then reduces the
 * children to a string of rows and blocks.
 */
#include <gtest/gtest.h>

#include "catalogue/addon_data_list.h"
#include "catalogue/addon_list_loader.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "tests/catalogue/catalogue_test_helpers.h"
#include "tests/support/test_world.h"

namespace {

// "R" for a row, "A" for an advertisement block, in child order.
std::string ChildPattern(const Engine::GameObject& content) {
    // Whatever isn't named "NativeAd" counts as a row, so a header would print as "R" too.
    std::string pattern;
    for (auto* child : content.Children()) pattern += child->Name() == "NativeAd" ? 'A' : 'R';
    return pattern;
}

struct ListScene {
    explicit ListScene(int addons) {
        tw.world.System<Engine::DiContainer>();
        content = &tw.world.CreateObject("Content");
        content->AddComponent<NativeAdSpawnerOnAddonsList>(Engine::Prefab{"NativeAd", [](Engine::GameObject&) {}});
        content->AddComponent<AddonListLoader>(Engine::Prefab{"Row", [](Engine::GameObject&) {}},
                                               CatalogueTest::MakeCatalogue(addons));
        tw.world.System<Engine::DiContainer>().Inject(*content);
    }
    TestSupport::TestWorld tw;
    Engine::GameObject* content = nullptr;
};

TEST(AddonListLoader, RowsAndBlocksAreCreatedOnTheFirstFrameInListOrder) {
    struct Case {
        int addons;
        const char* pattern;
    };
    // A block follows rows 1, 4, 7 and 10, so three rows separate one block from the next. Three
    // add-ons give one block and four give two; an empty catalogue gives neither rows nor blocks.
    const Case cases[] = {
        {0, ""},
        {1, "RA"},
        {2, "RAR"},
        {3, "RARR"},
        {4, "RARRRA"},
        {8, "RARRRARRRAR"},
        {10, "RARRRARRRARRRA"},
    };
    for (const auto& c : cases) {
        ListScene scene(c.addons);
        EXPECT_EQ(scene.content->ChildCount(), 0u) << "nothing before the first frame";
        scene.tw.world.Tick();
        EXPECT_EQ(ChildPattern(*scene.content), c.pattern) << c.addons << " add-ons";
        // Further frames must not fill the list a second time.
        scene.tw.world.Tick(3);
        EXPECT_EQ(ChildPattern(*scene.content), c.pattern) << "filled once";
    }
}

TEST(AddonListLoader, RowsFollowWhatTheContentAlreadyHolds) {
    ListScene scene(2);
    // Created before the first frame, so it is already there when the loader appends its rows.
    scene.tw.world.CreateObject("Header", scene.content);
    scene.tw.world.Tick();
    // The header, two rows and one block.
    ASSERT_EQ(scene.content->ChildCount(), 4u);
    EXPECT_EQ(scene.content->Child(0).Name(), "Header");
}

TEST(AddonListLoader, AddsTheSpawnerWhenTheTemplateLacksIt) {
    TestSupport::TestWorld tw;
    // Built by hand because ListScene would add the spawner itself.
    auto& content = tw.world.CreateObject("Content");
    content.AddComponent<AddonListLoader>(Engine::Prefab{"Row", [](Engine::GameObject&) {}},
                                          CatalogueTest::MakeCatalogue(4));
    tw.world.System<Engine::DiContainer>().Inject(content);
    tw.world.Tick();
    EXPECT_NE(content.GetComponent<NativeAdSpawnerOnAddonsList>(), nullptr);
    EXPECT_EQ(ChildPattern(content), "RRRR") << "a spawner without a block template places none";
}

}  // namespace
