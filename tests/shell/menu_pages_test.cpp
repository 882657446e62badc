/*
 * Builds small page templates with named buttons, presses the buttons by path and checks which
 * page the shell opens. Forward and returning changes are told apart by the side from which the
 * new page slides in. The remaining tests cover quick double presses, an open interstitial and the
 * difference between a page's own button and the back key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "shell/menu_pages.h"
#include "tests/shell/shell_fixture.h"

using namespace ShellTestSupport;

namespace {

// The button becomes a named child of the page, so tests can reach it by a path such as
// "Settings/ReturnButton".
Engine::Button& AddTestButton(Engine::GameObject& parent, const std::string& name) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    Engine::RectTransform::Of(object);
    object.AddComponent<Engine::Image>();
    return object.AddComponent<Engine::Button>();
}

// A page template with named buttons and the page component that serves them.
Engine::Prefab PageWith(Page page, std::function<void(Engine::GameObject&)> build) {
    // The page name becomes the root's name and so the first part of that path. The builder is
    // captured by value because the template is used after this function has returned.
    return {PageName(page), [build](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).Stretch();
                build(root);
            }};
}

// Replaces the templates of four pages only; other targets, such as Instruction, come from the
// options as they are by default.
SceneOptions MenuScene() {
    SceneOptions options;
    options.pages[static_cast<int>(Page::MainMenu)].pagePrefab = PageWith(Page::MainMenu, [](Engine::GameObject& root) {
        auto& addons = AddTestButton(root, "OpenAddonsButton");
        auto& instructions = AddTestButton(root, "OpenInstructionsButton");
        auto& settings = AddTestButton(root, "OpenSettingsButton");
        root.AddComponent<MainMenuPage>(&addons, &instructions, &settings);
    });
    options.pages[static_cast<int>(Page::Settings)].pagePrefab = PageWith(Page::Settings, [](Engine::GameObject& root) {
        root.AddComponent<SettingsPage>(&AddTestButton(root, "OpenPoliticsPageButton"));
        // The return component sits on the button's own object and not on the page root, unlike
        // the page components, which receive pointers to their buttons.
        AddTestButton(root, "ReturnButton").GetGameObject().AddComponent<ReturnButton>(Page::MainMenu);
    });
    options.pages[static_cast<int>(Page::Politics)].pagePrefab = PageWith(Page::Politics, [](Engine::GameObject& root) {
        root.AddComponent<PoliticsPage>(&AddTestButton(root, "PolicyAcceptButton"));
    });
    options.pages[static_cast<int>(Page::Addons)].pagePrefab = PageWith(Page::Addons, [](Engine::GameObject& root) {
        // The Addons slot holds a no-connection page whose reload button is told to lead to
        // Instruction, which the last button case expects.
        root.AddComponent<NoConnectionPage>(&AddTestButton(root, "ReloadButton"), Page::Instruction);
    });
    return options;
}

class MenuPagesTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Tick(); }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks.
    void Press(const std::string& path) {
        Engine::GameObject* object = scene.world.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Engine::Button>()->Press();
    }
    ShellScene scene{MenuScene()};
};

struct ButtonCase {
    Page page;
    std::string button;
    Page expected;
    bool forward;  // an opening slide (from the right) or a returning one (from the left)
};
// GoogleTest calls this to describe a parameter in its messages; without it the struct would
// appear as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << PageName(c.page) << "/" << c.button << " -> " << PageName(c.expected);
}

class MenuButtonTest : public MenuPagesTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtonTest, ButtonLeadsToItsPage) {
    const ButtonCase& c = GetParam();
    scene.OpenAndSettle(c.page);
    Press(PageName(c.page) + "/" + c.button);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), c.expected);
    Engine::GameObject* shown = scene.NewestPage(c.expected);
    ASSERT_NE(shown, nullptr);
    // The position is read straight after the press, before the slide has run. A page coming from
    // the right still has a positive x and a returning one a negative x; after settling, the sign
    // would no longer tell them apart.
    if (c.forward)
        EXPECT_GT(scene.LocalX(*shown), 0);
    else
        EXPECT_LT(scene.LocalX(*shown), 0);
}

// The lambda at the end joins page and button into the test name, as in "SettingsReturnButton".
// Names must be unique and free of characters such as the slash used in the paths.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtonTest,
                         ::testing::Values(ButtonCase{Page::MainMenu, "OpenAddonsButton", Page::Addons, true},
                                           ButtonCase{Page::MainMenu, "OpenInstructionsButton", Page::Instruction, true},
                                           ButtonCase{Page::MainMenu, "OpenSettingsButton", Page::Settings, true},
                                           ButtonCase{Page::Settings, "OpenPoliticsPageButton", Page::Politics, true},
                                           ButtonCase{Page::Settings, "ReturnButton", Page::MainMenu, false},
                                           ButtonCase{Page::Politics, "PolicyAcceptButton", Page::MainMenu, false},
                                           ButtonCase{Page::Addons, "ReloadButton", Page::Instruction, true}),
                         [](const auto& info) { return PageName(info.param.page) + info.param.button; });

TEST_F(MenuPagesTest, ReturnButtonPressedTwiceQuicklyAsksTwiceAndChangesThePageOnce) {
    scene.OpenAndSettle(Page::Settings);
    Press("Settings/ReturnButton");
    // Two frames are shorter than the guard, and the old Settings page is still in the scene to be
    // pressed again. The second press asks for another advertisement but must not create a second
    // main menu.
    scene.Tick(2);
    Press("Settings/ReturnButton");
    EXPECT_EQ(scene.inter->showCalls, 2);
    EXPECT_EQ(scene.world.FindObjectsOfType<MainMenuPage>().size(), 1u);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);
}

TEST_F(MenuPagesTest, ReturnButtonStillGoesBackWhenTheInterstitialHoldsTheScreen) {
    scene.inter->immediate.reset();  // the creative stays until it is closed
    scene.OpenAndSettle(Page::Settings);
    Press("Settings/ReturnButton");
    EXPECT_TRUE(scene.Ads().IsAdsShowing());
    // The interstitial is still open here, so the page change must not wait for its result.
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);
    scene.inter->Finish(Scripts::AD::AdsResult::Watched);
}

TEST_F(MenuPagesTest, PrivacyAcceptAndBackKeyLeadToDifferentPages) {
    scene.OpenAndSettle(Page::Politics);
    Press("Politics/PolicyAcceptButton");
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);

    // Lets the guard of the first change run out before the page is opened again. From the same
    // page the accept button leads to the main menu, while Escape goes back to Settings.
    scene.Tick(ShellScene::Frames(0.5));
    scene.OpenAndSettle(Page::Politics);
    scene.PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::Settings);
}

TEST_F(MenuPagesTest, ReturnButtonAddsItsButtonWhenMissing) {
    auto& object = scene.world.CreateObject("Bare");
    // The object has no button beforehand, so the component has to add one itself.
    object.AddComponent<ReturnButton>(Page::MainMenu);
    EXPECT_NE(object.GetComponent<Engine::Button>(), nullptr);
}

}  // namespace
