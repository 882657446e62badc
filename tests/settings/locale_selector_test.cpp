/*
 * Tests how a row of buttons chooses the active locale through LocaleSelector and the world's
 * Localization service. Build creates the canvas, the buttons and the selector but runs no frame.
 * The first Tick completes the service's start-up and connects the buttons; from then on a press
 * applies the locale at the button's index. Whether a test acts before or after that Tick is
 * therefore part of what it checks. An applied choice also shows in the button colours and in a
 * stored preference.
 */
#include "settings/locale_selector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

// Presses a language button before the selector's first frame has connected
// the buttons: the only moment at which the service is still starting up.
struct LocaleSelectorTestAccess {
    static void Press(LocaleSelector& selector, int index) { selector.SetLocale(index); }
};

namespace {

// A row of language buttons with its selector; the service offers en, ru
// (the shipped locale list).
constexpr Engine::Color SELECTED{0.2f, 0.4f, 1, 1};
constexpr Engine::Color NORMAL{0.1f, 0.1f, 0.1f, 1};

struct LocaleSelectorTest : ::testing::Test {
    Engine::LogCapture log;
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    std::vector<Engine::Handle<Engine::Button>> buttons;
    Engine::Handle<LocaleSelector> selector;

    Engine::Localization& Service() { return world.System<Engine::Localization>(); }

    // Runs no frame, so a test can still act before start-up. A count above two gives buttons that
    // have no locale. Handles are appended to buttons, so a second call in one test would shift
    // the indexes.
    void Build(int buttonCount) {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        std::vector<Engine::Button*> raw;
        for (int i = 0; i < buttonCount; ++i) {
            auto& object = world.CreateObject("LanguageButton" + std::to_string(i), &canvas);
            object.AddComponent<Engine::RectTransform>();
            object.AddComponent<Engine::Image>();
            raw.push_back(&object.AddComponent<Engine::Button>());
            buttons.push_back(raw.back());
        }
        selector = canvas.AddComponent<LocaleSelector>(raw, SELECTED, NORMAL);
    }
    std::string Selected() { return Service().SelectedLocale().code; }
    // "S" for a button in the selected colour, "-" for one in the normal colour.
    std::string Looks() {
        // One character per button in index order: two buttons with the second selected give "-S".
        // A '?' exposes a colour that is neither of the two, which would otherwise pass for
        // normal.
        std::string looks;
        for (auto& button : buttons) {
            Engine::Color color = button->GetGameObject().GetComponent<Engine::Image>()->GetColor();
            looks += color == SELECTED ? 'S' : color == NORMAL ? '-' : '?';
        }
        return looks;
    }
};

TEST_F(LocaleSelectorTest, TakesTheServiceLocalesAtCreation) {
    Build(2);
    // No frame has run yet, so the list must be filled as soon as the component exists.
    ASSERT_EQ(selector->AvailableLocales().size(), 2u);
    EXPECT_EQ(selector->AvailableLocales()[0].code, "en");
    EXPECT_EQ(selector->AvailableLocales()[1].code, "ru");
}

TEST_F(LocaleSelectorTest, ButtonIndexSelectsTheLocaleAtTheSameIndex) {
    Build(2);
    world.Tick();  // start-up done, buttons connected
    ASSERT_TRUE(Service().IsInitialized());
    ASSERT_EQ(Selected(), "en");

    struct Case {
        int button;
        const char* locale;
    };
    // The repeated press on button 1 checks that choosing the current locale again changes nothing
    // and does not leave the selector busy.
    for (Case c : {Case{1, "ru"}, Case{1, "ru"}, Case{0, "en"}, Case{1, "ru"}}) {
        buttons[static_cast<size_t>(c.button)]->Press();
        EXPECT_EQ(Selected(), c.locale) << "button " << c.button;
        EXPECT_TRUE(selector->CanChange()) << "the service is ready: applied within the press";
    }
}

TEST_F(LocaleSelectorTest, PressesAreConnectedOnTheFirstFrameNotBefore) {
    Build(2);
    buttons[1]->Press();
    // With no listener connected the press above reaches nobody. It is lost, not held back, so the
    // locale is still en after the Tick.
    EXPECT_EQ(buttons[1]->OnClick().Count(), 0u);
    world.Tick();
    EXPECT_EQ(Selected(), "en");
    buttons[1]->Press();
    EXPECT_EQ(Selected(), "ru");
}

TEST_F(LocaleSelectorTest, FirstPressBeforeStartUpIsHeldAndLaterPressesAreIgnored) {
    Build(2);
    ASSERT_FALSE(Service().IsInitialized());
    LocaleSelectorTestAccess::Press(*selector, 1);
    // The held choice keeps the selector busy until start-up is done, which is why the next call
    // is dropped.
    EXPECT_FALSE(selector->CanChange());
    LocaleSelectorTestAccess::Press(*selector, 0);  // ignored, not queued
    // No locale is selected before start-up, not even the default, so the code is empty.
    EXPECT_EQ(Selected(), "");

    world.Tick();  // start-up selects en, then the held choice applies
    EXPECT_EQ(Selected(), "ru");
    EXPECT_TRUE(selector->CanChange());
    world.Tick(3);
    EXPECT_EQ(Selected(), "ru") << "the ignored press never comes back";

    buttons[0]->Press();  // accepted again once the locale is set
    EXPECT_EQ(Selected(), "en");
}

TEST_F(LocaleSelectorTest, AnAppliedChoiceIsStoredAndItsButtonLooksSelected) {
    Service().SetSelectedLocale("ru");  // chosen at start-up
    Build(2);
    // The colours already follow the service's locale at creation, before any frame.
    EXPECT_EQ(Looks(), "-S");
    world.Tick();
    EXPECT_FALSE(world.Prefs().HasKey("SelectedLocale")) << "nothing pressed yet";
    buttons[0]->Press();
    EXPECT_EQ(Looks(), "S-");
    // The preference holds the index, not the locale code. The default of -1 tells a missing key
    // from index 0.
    EXPECT_EQ(world.Prefs().GetInt("SelectedLocale", -1), 0);
    buttons[1]->Press();
    EXPECT_EQ(Looks(), "-S");
    EXPECT_EQ(world.Prefs().GetInt("SelectedLocale", -1), 1);
}

TEST_F(LocaleSelectorTest, ButtonWithoutALocaleIsIgnoredWithOneWarning) {
    Build(3);
    world.Tick();
    // Index 2 lies past the two locales. The selector must give up here without staying busy, or
    // the later press on button 1 would be ignored.
    buttons[2]->Press();
    EXPECT_EQ(Selected(), "en");
    EXPECT_TRUE(selector->CanChange()) << "not stuck applying";
    auto warnings = log.Entries(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "Language button 2 has no locale: 2 available");

    buttons[1]->Press();
    EXPECT_EQ(Selected(), "ru");
    // Still one in total: the valid press added no warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

}  // namespace
