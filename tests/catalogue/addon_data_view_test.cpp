/*
 * Exercises a list row from its template to the page that a tap opens. SetUp builds a canvas with
 * the page components, runs a frame, then instantiates a list page of two add-ons under it and
 * runs another frame, on which the loader creates the rows. The tests read the rows' child objects
 * or press their buttons, then look at the current selection and at the pages under the canvas.
 * The selection is static and outlives a test's world, so it is cleared both before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_view.h"
#include "catalogue/addon_list_loader.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/localisation/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/page_animator.h"
#include "shell/page_installers.h"
#include "shell/page_opener.h"
#include "shell/page_provider.h"
#include "tests/catalogue/catalogue_test_helpers.h"
#include "tests/support/test_world.h"

namespace {

// The view is given pointers to its icon, name text and button, so these must exist before it is
// added. The button sits on the root and the other two are children, whose names the tests use to
// find them.
Engine::Prefab RowTemplate() {
    return {"AddonRow", [](Engine::GameObject& root) {
                auto& world = root.GetWorld();
                Engine::RectTransform::Of(root);
                root.AddComponent<Engine::Image>();
                auto& button = root.AddComponent<Engine::Button>();
                auto& icon = world.CreateObject("AddonIcon", &root).AddComponent<Engine::Image>();
                auto& name = world.CreateObject("AddonNameText", &root).AddComponent<Engine::Text>();
                root.AddComponent<AddonDataView>(&icon, &name, &button);
            }};
}

// The navigation scene with an add-on page marker, and a list page over it.
class AddonRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentAddonContainer::Clear();
        TestSupport::WriteFile(tables / "en/AddonDataTable.json", R"({"Addon1Name": "First", "Addon2Name": "Second"})");
        tw.world.System<Engine::Localization>().SetTablesFolder(tables.Path().string());
        tw.world.System<Engine::DiContainer>();
        tw.world.BuildScene([](Engine::World& world) {
            auto& canvas = world.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            canvas.AddComponent<PageAnimator>(PositionAnimationParameters{}, 0.4f);
            // Passes the function itself, not its result, so the opener can read the flag as it
            // stands at the time of the call.
            canvas.AddComponent<PageOpener>(&CurrentAddonContainer::IsDownloaded);
            Engine::Prefab infoPage{"AddonInfo", [](Engine::GameObject& root) { Engine::RectTransform::Of(root); }};
            canvas.AddComponent<PageProvider>(std::vector<PagePrefabMapping>{{infoPage, Page::AddonInfo}});
            canvas.AddComponent<PageAnimatorInstaller>();
            canvas.AddComponent<PageOpenerInstaller>();
            canvas.AddComponent<PageProviderInstaller>();
        });
        // The canvas gets a frame of its own before the list is instantiated and injected.
        tw.world.Tick();
        Engine::Prefab listPage{"Addons", [](Engine::GameObject& root) {
                                    Engine::RectTransform::Of(root);
                                    auto& content = root.GetWorld().CreateObject("Content", &root);
                                    content.AddComponent<NativeAdSpawnerOnAddonsList>(
                                        Engine::Prefab{"NativeAd", [](Engine::GameObject&) {}});
                                    content.AddComponent<AddonListLoader>(RowTemplate(), CatalogueTest::MakeCatalogue(2));
                                }};
        // Instantiated through the container under the canvas; `content` is the child that will
        // hold the rows and blocks.
        content = tw.world.System<Engine::DiContainer>().Instantiate(listPage, tw.world.Find("Canvas")).Find("Content");
        // The loader creates its rows on its first frame, so without this tick Row() would have
        // nothing to find.
        tw.world.Tick();
    }
    void TearDown() override { CurrentAddonContainer::Clear(); }

    // Counts direct children of the canvas by name, each match adding 1. A page that was opened
    // earlier still counts while it remains a child.
    int InfoPages() const {
        int count = 0;
        for (auto* child : tw.world.Find("Canvas")->Children()) count += child->Name() == "AddonInfo";
        return count;
    }
    // Rows are named "Addon:" plus the key. The results are dereferenced unchecked, so the key
    // must belong to a row that exists.
    Engine::Button& Row(const std::string& key) { return *tw.world.Find("Addon:" + key)->GetComponent<Engine::Button>(); }

    // Declared before the world, so it is destroyed after it: the folder that localisation was
    // pointed at outlives the world.
    TestSupport::TempDir tables;
    TestSupport::TestWorld tw;
    Engine::GameObject* content = nullptr;
};

TEST_F(AddonRowsTest, RowsShowNameAndIconAndAreNamedAfterTheirKey) {
    std::vector<std::string> names;
    for (auto* child : content->Children()) names.push_back(child->Name());
    // With two add-ons a single advertisement block appears, directly after the first row.
    EXPECT_EQ(names, (std::vector<std::string>{"Addon:Addon1", "NativeAd", "Addon:Addon2"}));
    auto* first = tw.world.Find("Addon:Addon1");
    EXPECT_EQ(first->Find("AddonNameText")->GetComponent<Engine::Text>()->GetText(), "First");
    EXPECT_EQ(first->Find("AddonIcon")->GetComponent<Engine::Image>()->GetSprite()->AssetName(),
              "catalogue/icons/Addon1");
    EXPECT_EQ(tw.world.Find("Addon:Addon2")->Find("AddonNameText")->GetComponent<Engine::Text>()->GetText(), "Second");
}

TEST_F(AddonRowsTest, AMissingIconShowsTheApplicationsPlaceholder) {
    auto& row = tw.world.Instantiate(RowTemplate());
    // The record's icon is null, so the sprite found on the image afterwards can't have come from
    // the record.
    row.GetComponent<AddonDataView>()->Initalize(
        std::make_shared<AddonData>("Addon1", "", nullptr, std::vector<Engine::SpritePtr>{}, "file"));
    const Engine::SpritePtr& sprite = row.Find("AddonIcon")->GetComponent<Engine::Image>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->AssetName(), "pictures/placeholder_icon");
    EXPECT_EQ(sprite->GetRect().width, 128);
}

TEST_F(AddonRowsTest, ATapSelectsTheAddonAndOpensItsPage) {
    // Set to true because cleared state is false: a selection that reset the flag would otherwise
    // go unnoticed.
    CurrentAddonContainer::SetIsDownloaded(true);
    Row("Addon2").Press();
    ASSERT_TRUE(CurrentAddonContainer::CurrentAddon());
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key(), "Addon2");
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded()) << "selecting leaves the flag alone";
    EXPECT_EQ(InfoPages(), 1);
    EXPECT_EQ(tw.world.Find("Canvas")->GetComponent<PageOpener>()->LastOpenedPage(), Page::AddonInfo);
}

// A second tap within the opener's guard time changes neither the current
// add-on nor the page: the page opened and the add-on it shows stay one.
TEST_F(AddonRowsTest, ATapDuringAPageChangeChangesNothing) {
    Row("Addon1").Press();
    // No frame runs between the two presses, so no world time has passed for the guard.
    Row("Addon2").Press();  // within the opener's guard time
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key(), "Addon1");
    EXPECT_EQ(InfoPages(), 1);
    // Twenty frames of 1/60 s make 0.33 s; eighteen would only just reach 0.3 s.
    tw.world.Tick(20);  // 0.33 s: past the 0.3 s guard
    Row("Addon2").Press();
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->Key(), "Addon2");
    // The first page is still under the canvas, so the second opening brings the count to 2.
    EXPECT_EQ(InfoPages(), 2);
}

}  // namespace
