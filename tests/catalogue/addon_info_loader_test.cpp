/*
 * Checks how the add-on page fills itself from the current add-on and the localisation tables.
 * Each test chooses an add-on, or none, and then calls OpenPage(), which builds the page from a
 * template and stores pointers to its parts in the fixture. The texts, gallery and log are read
 * right after that with no frame in between, so the filling has to happen while the page is
 * created. The add-on and the locale must therefore be set before OpenPage().
 */
#include <gtest/gtest.h>

#include "catalogue/addon_info_loader.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/catalogue/catalogue_test_helpers.h"
#include "tests/support/test_world.h"

namespace {

// The add-on page's loader over a small table: Castle has texts in both
// locales, Ship has a name only in English.
class AddonInfoLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentAddonContainer::Clear();
        TestSupport::WriteFile(tables / "locales.json",
                               R"([{"code": "en", "name": "English"}, {"code": "ru", "name": "Русский"}])");
        TestSupport::WriteFile(tables / "en/AddonDataTable.json",
                               R"({"CastleName": "Medieval Castle", "CastleDescription": "Four towers.",
                                   "ShipName": "Pirate Ship"})");
        TestSupport::WriteFile(tables / "ru/AddonDataTable.json",
                               R"({"CastleName": "Средневековый замок", "CastleDescription": "Четыре башни."})");
        tw.world.System<Engine::Localization>().SetTablesFolder(tables.Path().string());
    }
    void TearDown() override { CurrentAddonContainer::Clear(); }

    // Builds the page from a template as the opener would.
    void OpenPage() {
        // The image is added first because Screenshot is constructed with a pointer to it.
        Engine::Prefab screenshotPrefab{"Screenshot", [](Engine::GameObject& root) {
                                            Engine::RectTransform::Of(root);
                                            auto& image = root.AddComponent<Engine::Image>();
                                            root.AddComponent<Screenshot>(&image);
                                        }};
        // The lambda writes to the fixture's pointers, so after a second OpenPage() they refer to
        // the newest page. The screenshot prefab is captured by copy, so the page template does
        // not depend on that local variable.
        Engine::Prefab page{"AddonInfo", [&, screenshotPrefab](Engine::GameObject& root) {
                                root.AddComponent<Engine::Canvas>();
                                auto& world = root.GetWorld();
                                nameText = &world.CreateObject("NameText", &root).AddComponent<Engine::Text>();
                                description = &world.CreateObject("DecriptionText", &root).AddComponent<Engine::Text>();
                                view = &world.CreateObject("View", &root);
                                gallery = &world.CreateObject("Content", view);
                                world.CreateObject("Spacer", gallery);  // a child the template already has
                                // Added last, since it takes pointers to the objects made above.
                                // The gallery and the view are separate arguments: screenshots go
                                // into the first, and the second is what gets hidden when there
                                // are none.
                                root.AddComponent<AddonInfoLoader>(nameText, gallery, description, screenshotPrefab,
                                                                   view);
                            }};
        tw.world.Instantiate(page);
    }
    // Starts at 1 to skip the Spacer, which is child 0. A gallery that holds just the Spacer gives
    // an empty vector.
    std::vector<float> GalleryWidths() const {
        std::vector<float> widths;
        for (size_t i = 1; i < gallery->ChildCount(); ++i) widths.push_back(Engine::RectTransform::Of(gallery->Child(i)).Size().x);
        return widths;
    }

    TestSupport::TempDir tables;
    TestSupport::TestWorld tw;
    // Members are constructed before SetUp runs, so the capture is already in place when a page is
    // opened.
    Engine::LogCapture log;
    Engine::Text* nameText = nullptr;
    Engine::Text* description = nullptr;
    Engine::GameObject* gallery = nullptr;
    Engine::GameObject* view = nullptr;
};

TEST_F(AddonInfoLoaderTest, FillsNameDescriptionAndGalleryAtCreation) {
    CurrentAddonContainer::SetCurrentAddon(CatalogueTest::MakeAddon("Castle", "", {1024, 300, 449}));
    OpenPage();
    EXPECT_EQ(nameText->GetText(), "Medieval Castle");
    EXPECT_EQ(description->GetText(), "Four towers.");
    // The Spacer plus three screenshots.
    ASSERT_EQ(gallery->ChildCount(), 4u);
    EXPECT_EQ(gallery->Child(0).Name(), "Spacer") << "screenshots come after what the template holds";
    auto widths = GalleryWidths();
    ASSERT_EQ(widths.size(), 3u);
    // Widths 1024 and 449 both come out at 812, while 300 is simply multiplied by the scale
    // factor: the width follows the picture up to a limit and then stays there.
    EXPECT_FLOAT_EQ(widths[0], 812.0f);
    EXPECT_FLOAT_EQ(widths[1], 300 * Screenshot::SCALE_FACTOR);
    EXPECT_FLOAT_EQ(widths[2], 812.0f);
    // Child 2 is the second screenshot, as the Spacer takes index 0. Its sprite keeps the 300
    // pixels of the picture; the scaling affects just the rectangle.
    EXPECT_EQ(gallery->Child(2).GetComponent<Engine::Image>()->GetSprite()->GetRect().width, 300);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0);
}

TEST_F(AddonInfoLoaderTest, AnAddonWithoutScreenshotsHidesOnlyTheGalleryView) {
    // Both cases run in one world, so the second pass adds another page and `view` then points
    // into that one. The case with a screenshot shows that the view isn't hidden regardless of
    // content.
    for (const auto& widths : {std::vector<int>{}, std::vector<int>{1024}}) {
        CurrentAddonContainer::SetCurrentAddon(CatalogueTest::MakeAddon("Castle", "", widths));
        OpenPage();
        EXPECT_EQ(view->ActiveSelf(), !widths.empty());
        // The view's parent is the page root. Hiding that instead would take the name and
        // description away too.
        EXPECT_TRUE(view->Parent()->ActiveSelf());
        EXPECT_EQ(nameText->GetText(), "Medieval Castle");
    }
}

TEST_F(AddonInfoLoaderTest, TextsFollowTheLocaleSelectedWhenThePageIsMade) {
    CurrentAddonContainer::SetCurrentAddon(CatalogueTest::MakeAddon("Castle"));
    // Selected before the page is made, because the loader reads the texts at creation.
    tw.world.System<Engine::Localization>().SetSelectedLocale("ru");
    OpenPage();
    EXPECT_EQ(nameText->GetText(), "Средневековый замок");
    EXPECT_EQ(description->GetText(), "Четыре башни.");
    // Switching back with the page still open must not rewrite the text already shown.
    tw.world.System<Engine::Localization>().SetSelectedLocale("en");
    EXPECT_EQ(nameText->GetText(), "Средневековый замок") << "a page keeps the texts it was made with";
}

TEST_F(AddonInfoLoaderTest, AMissingEntryShowsWhatTheServiceGivesForIt) {
    CurrentAddonContainer::SetCurrentAddon(CatalogueTest::MakeAddon("Ship"));
    OpenPage();
    EXPECT_EQ(nameText->GetText(), "Pirate Ship");
    EXPECT_EQ(description->GetText(), Engine::Localization::MissingEntryText("AddonDataTable", "ShipDescription"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0);
    // One warning for two lookups: the name is in the table and the description isn't. The
    // assertion also guards the [0] access on the next line.
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_NE(log.Entries(Engine::LogLevel::Warning)[0].message.find("ShipDescription"), std::string::npos);
}

TEST_F(AddonInfoLoaderTest, WithoutACurrentAddonThePageStaysUnfilled) {
    // SetUp cleared the selection and nothing was chosen since, so the loader finds no add-on. The
    // failure ends up as a log entry and doesn't leave OpenPage(), which is why the checks below
    // can run.
    OpenPage();
    ASSERT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    auto entry = log.Entries(Engine::LogLevel::Exception)[0];
    EXPECT_EQ(entry.kind, "null reference");
    EXPECT_EQ(entry.message, "Текущий мод не сохранился!");
    EXPECT_EQ(nameText->GetText(), "");
    // Just the template's Spacer: no screenshot was added before the failure.
    EXPECT_EQ(gallery->ChildCount(), 1u);
    tw.world.Tick();  // the page goes on living
}

}  // namespace
