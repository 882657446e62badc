/*
 * Puts an addon into the static CurrentAddonContainer, builds a small page in a test world and
 * checks which object is left active: the version list or the label for all versions. The addon,
 * and the locale where it matters, must be set before Build, because the results are read right
 * after it without a frame being run.
 */
#include <gtest/gtest.h>

#include "catalogue/current_addon_container.h"
#include "catalogue/versions_page.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "engine/ui/text.h"
#include "tests/catalogue/catalogue_test_helpers.h"
#include "tests/support/test_world.h"

namespace {

// The pointers are null until Build runs and refer to objects of tw.world, so they are valid only
// as long as the scene.
struct VersionsPageScene {
    TestSupport::TestWorld tw;
    Engine::GameObject* versions = nullptr;
    Engine::GameObject* forAll = nullptr;
    Engine::Text* versionsText = nullptr;

    void Build() {
        Engine::Prefab page{"AddonSupportedVersions", [this](Engine::GameObject& root) {
                                versions = &tw.world.CreateObject("VersionsText", &root);
                                versionsText = &versions->AddComponent<Engine::Text>();
                                // A known starting text shows whether the page wrote to it: with
                                // empty versions it must still be there afterwards.
                                versionsText->SetText("template text");
                                forAll = &tw.world.CreateObject("ForAllVersionsText", &root);
                                root.AddComponent<VersionsPage>(versionsText, forAll);
                            }};
        tw.world.Instantiate(page);
    }
};

class VersionsPageTest : public ::testing::Test {
protected:
    // The container is static and outlives a test, so it is emptied on both sides. The test
    // without a current addon depends on this.
    void SetUp() override { CurrentAddonContainer::Clear(); }
    void TearDown() override { CurrentAddonContainer::Clear(); }
};

TEST_F(VersionsPageTest, ShowsTheVersionsUnchangedOrTheAllVersionsLabel) {
    struct Case {
        std::string versions;
        bool showsList;
    };
    // Only the empty string means all versions. Blank lines or a single space still count as a
    // list and are shown as they are.
    const Case cases[] = {{"", false}, {"1.20", true}, {"1.19\n1.20\n1.21", true}, {"\n\n", true}, {" ", true}};
    for (const auto& c : cases) {
        CurrentAddonContainer::SetCurrentAddon(CatalogueTest::MakeAddon("Castle", c.versions));
        VersionsPageScene scene;
        scene.Build();
        EXPECT_EQ(scene.versions->ActiveSelf(), c.showsList) << '"' << c.versions << '"';
        EXPECT_EQ(scene.forAll->ActiveSelf(), !c.showsList) << '"' << c.versions << '"';
        EXPECT_EQ(scene.versionsText->GetText(), c.showsList ? c.versions : "template text");
    }
}

// Versions the catalogue could not read claim neither every version nor a list.
TEST_F(VersionsPageTest, UnreadableVersionsSayTheyAreUnknownInTheSelectedLanguage) {
    for (auto [locale, text] : {std::pair{"en", "Supported versions are unknown"},
                                std::pair{"ru", "Поддерживаемые версии неизвестны"}}) {
        CurrentAddonContainer::SetCurrentAddon(
            std::make_shared<AddonData>("Castle", "", nullptr, std::vector<Engine::SpritePtr>{}, "castle", false));
        VersionsPageScene scene;
        scene.tw.world.System<Engine::Localization>().SetSelectedLocale(locale);
        scene.Build();
        EXPECT_TRUE(scene.versions->ActiveSelf()) << locale;
        EXPECT_FALSE(scene.forAll->ActiveSelf()) << locale;
        // The message takes the place of the list in the same text object, which is why that
        // object is the active one here.
        EXPECT_EQ(scene.versionsText->GetText(), text);
    }
}

TEST_F(VersionsPageTest, WithoutACurrentAddonTheErrorIsLoggedNotACrash) {
    Engine::LogCapture log;
    VersionsPageScene scene;
    scene.Build();
    // Asserted rather than expected, because the next line reads the first entry and needs it to
    // exist.
    ASSERT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    EXPECT_EQ(log.Entries(Engine::LogLevel::Exception)[0].kind, "null reference");
}

}  // namespace
