/*
 * Checks which rows the list filter shows and where it puts the advertisement blocks. FilterScene
 * builds ten rows and four blocks, and the tests drive the filter either by typing into the search
 * field or by calling Apply() with a text and the installed-only flag. Pattern() turns the
 * children into a string, so one comparison covers both visibility and order. The blocks are moved
 * among the rows and never recreated, which the first test checks by comparing pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/addon_data_view.h"
#include "catalogue/addon_list_filter.h"
#include "catalogue/addon_list_loader.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/ui/input_field.h"
#include "shell/page_opener.h"
#include "tests/catalogue/catalogue_test_helpers.h"
#include "tests/support/temp_dir.h"
#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "tests/support/test_world.h"

namespace {

// A catalogue of ten add-ons, Addon1 ... Addon10 (named by the missing-entry
// text "[AddonDataTable/Addon<N>Name]"), with the file keys addons/<N>.pkg.
std::shared_ptr<const AddonDataList> TenAddons() {
    std::vector<std::shared_ptr<const AddonData>> addons;
    // Counts from 1 so that the number in the key, in the file name and in the `installed` list is
    // the same.
    for (int i = 1; i <= 10; ++i)
        addons.push_back(std::make_shared<AddonData>("Addon" + std::to_string(i), "", nullptr,
                                                     std::vector<Engine::SpritePtr>{},
                                                     "addons/" + std::to_string(i) + ".pkg"));
    return std::make_shared<AddonDataList>(std::move(addons));
}

// The list with its filter and a search field; the add-ons named in
// `installed` have a copy in the data folder.
struct FilterScene {
    explicit FilterScene(const std::vector<int>& installed = {}) {
        auto& world = tw.world;
        // The copies are written before the list exists, as a row's installed state is read when
        // the rows are filled.
        for (int i : installed)
            TestSupport::WriteFile(world.Paths().persistentDataFolder + "/addons/" + std::to_string(i) + ".pkg", "x");
        // The opener has to be bound before Inject() below, which hands bound instances to the
        // components.
        world.System<Engine::DiContainer>().BindInstance(world.CreateObject("Opener").AddComponent<PageOpener>(&CurrentAddonContainer::IsDownloaded));
        field = &world.CreateObject("SearchField").AddComponent<Engine::InputField>();
        content = &world.CreateObject("Content");
        content->AddComponent<NativeAdSpawnerOnAddonsList>(Engine::Prefab{"NativeAd", [](Engine::GameObject&) {}});
        content->AddComponent<AddonListLoader>(
            Engine::Prefab{"Row", [](Engine::GameObject& row) { row.AddComponent<AddonDataView>(); }},
            TenAddons());
        nothingFound = &world.CreateObject("NothingFoundText");
        filter = &content->AddComponent<AddonListFilter>(
            AddonListFilter::Controls{.searchField = field, .nothingFoundText = nothingFound});
        // Injected once all the components are in place; the tick after it creates the rows and
        // blocks.
        world.System<Engine::DiContainer>().Inject(*content);
        world.Tick();
    }

    // Children in order: "R" a shown row, "r" a hidden one, "A" a block.
    std::string Pattern() const {
        std::string pattern;
        // The name is tested first, so a block prints as "A" whether or not it is active.
        for (auto* child : content->Children())
            pattern += child->Name() == "NativeAd" ? 'A' : child->ActiveSelf() ? 'R' : 'r';
        return pattern;
    }

    TestSupport::TestWorld tw;
    Engine::InputField* field = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::GameObject* nothingFound = nullptr;
    AddonListFilter* filter = nullptr;
};

TEST(AddonListFilterTest, TypingHidesRowsAndMovesTheExistingBlocks) {
    struct Case {
        const char* query;
        const char* pattern;
        bool nothingFound;
    };
    // Blocks stand after the 1st, 4th, 7th and 10th shown row, and those left over go to the end.
    // "ADDON1" shows two rows, so one block follows Addon1 and the other three come last. Matching
    // ignores case: "n2n" is found inside "Addon2Name". The cases run on one scene, each starting
    // from the order the previous one left.
    const std::vector<Case> cases = {
        {"", "RARRRARRRARRRA", false},
        {"ADDON1", "RArrrrrrrrRAAA", false},      // Addon1 and Addon10
        {"n2n", "rRArrrrrrrrAAA", false},         // Addon2 alone
        {"addon", "RARRRARRRARRRA", false},
        {"zzz", "rrrrrrrrrrAAAA", true},
        {"", "RARRRARRRARRRA", false},            // back to the first order
    };
    FilterScene scene;
    // Taken before any filtering, as the reference for both the identity and the order of the
    // blocks.
    std::vector<Engine::GameObject*> blocks;
    for (auto& block : scene.content->GetComponent<NativeAdSpawnerOnAddonsList>()->Blocks())
        blocks.push_back(block.Get());
    ASSERT_EQ(blocks.size(), 4u);
    blocks[1]->SetActive(false);  // as a block waiting for its advertisement
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        scene.field->SetText(c.query);
        EXPECT_EQ(scene.Pattern(), c.pattern);
        EXPECT_EQ(scene.nothingFound->ActiveSelf(), c.nothingFound);
        std::vector<Engine::GameObject*> blocksNow;
        for (auto* child : scene.content->Children())
            if (child->Name() == "NativeAd") blocksNow.push_back(child);
        EXPECT_EQ(blocksNow, blocks) << "the same blocks, in their own order";
        EXPECT_FALSE(blocks[1]->ActiveSelf()) << "a block's flag belongs to its advertisement";
        EXPECT_TRUE(blocks[0]->ActiveSelf());
    }
}

TEST(AddonListFilterTest, InstalledOnlyCombinesWithTheTextAndTheBackKeyClearsTheText) {
    FilterScene scene({3, 10});
    // Add-ons 3 and 10 are installed, so the first block moves behind row 3 and the rest follow
    // row 10.
    scene.filter->Apply("", true);
    EXPECT_EQ(scene.Pattern(), "rrRArrrrrrRAAA");
    // The text alone would match Addon1 and Addon10; of these only the tenth is installed.
    scene.filter->Apply("addon1", true);
    EXPECT_EQ(scene.Pattern(), "rrrrrrrrrRAAAA");
    // Addon2 matches the text but has no copy, so the two conditions together leave nothing.
    scene.filter->Apply("addon2", true);
    EXPECT_EQ(scene.Pattern(), "rrrrrrrrrrAAAA");
    EXPECT_TRUE(scene.nothingFound->ActiveSelf());
    // Also switches the installed-only flag off, which the full pattern at the end of the test
    // relies on.
    scene.filter->Apply("", false);
    EXPECT_EQ(scene.Pattern(), "RARRRARRRARRRA");
    EXPECT_FALSE(scene.nothingFound->ActiveSelf());

    EXPECT_FALSE(scene.filter->ConsumeBackKey()) << "an empty field leaves the key to the page tree";
    scene.field->SetText("addon3");
    EXPECT_EQ(scene.filter->ShownRows(), 1);
    // Returns true because there was text to clear. Clearing the field also runs the filter again,
    // so all ten rows are back without a call to Apply().
    EXPECT_TRUE(scene.filter->ConsumeBackKey());
    EXPECT_EQ(scene.field->GetText(), "");
    EXPECT_EQ(scene.Pattern(), "RARRRARRRARRRA");
}

}  // namespace
