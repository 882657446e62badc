/*
 * Builds the scene the install tests share: page templates made in code, a canvas holding the page
 * animator, provider and opener, and an ads controller with fake adapters. The constructor clears
 * the static holders, builds the scene, sets a current add-on and runs one frame. After that,
 * tests open pages, advance time in fixed steps and look objects up by page and path. Lookups go
 * by object name, so the names in the templates are part of what tests rely on.
 */
#include "tests/install/install_scene.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "ads/ads_controller.h"
#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/di/di_container.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "install/addon_info_page.h"
#include "install/addon_installer_page.h"
#include "install/addon_opener_button.h"
#include "install/android_content_opener_wrapper.h"
#include "install/cancell_install_page.h"
#include "install/confirm_to_ad_to_open_installer_window.h"
#include "platform/java_bridge.h"
#include "shell/loading_bar.h"
#include "shell/no_connection_page.h"
#include "shell/page_animator.h"
#include "shell/page_installers.h"
#include "shell/page_opener.h"
#include "shell/page_provider.h"

namespace InstallTests {
namespace {

// These statics outlive a scene, so whatever one test leaves here would be seen by the next.
void ClearStatics() {
    CurrentAddonContainer::Clear();
    CurrentAddonPathToFileContainer::Clear();
    AndroidContentOpenerWrapper::ForgetCachedHandles();
    Platform::JavaBridge::SetRuntime(nullptr);
}

Engine::GameObject& UiObject(Engine::World& world, const std::string& name, Engine::GameObject& parent) {
    auto& object = world.CreateObject(name, &parent);
    Engine::RectTransform::Of(object);
    return object;
}

// The Image goes on the same object as the Button, which is where InstallerPage and ImageOf look
// for it.
Engine::Button& AddButton(Engine::World& world, const std::string& name, Engine::GameObject& parent) {
    auto& object = UiObject(world, name, parent);
    object.AddComponent<Engine::Image>();
    return object.AddComponent<Engine::Button>();
}

Engine::GameObject& PageObject(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    return root;
}

Engine::Prefab PlainPage(Page page) {
    return {PageName(page), [](Engine::GameObject& root) { PageObject(root); }};
}

Engine::Prefab AddonInfoPageTemplate() {
    return {PageName(Page::AddonInfo), [](Engine::GameObject& root) {
                Engine::World& world = Engine::World::Current();
                PageObject(root);
                auto& install = AddButton(world, "OpenAddonInstallerButton", root);
                root.AddComponent<AddonInfoPage>(nullptr, &install, ConfirmWindowPrefab());
            }};
}

// The builder runs when the page is made, not here, so missing is captured by value. A left-out
// object reaches AddonInstallerPage as a null pointer; with Missing::OpenAddonButton both open and
// openImage stay null.
Engine::Prefab InstallerPage(Missing missing) {
    return {PageName(Page::AddonInstaller), [missing](Engine::GameObject& root) {
                Engine::World& world = Engine::World::Current();
                PageObject(root);
                auto& bar = UiObject(world, "LoadingBar", root);
                auto& fill = UiObject(world, "Fill", bar).AddComponent<Engine::Image>();
                fill.SetType(Engine::Image::Type::Filled);
                auto& full = UiObject(world, "FullLoaded", bar);
                auto& percent = UiObject(world, "LoadPercentText", bar).AddComponent<Engine::Text>();
                auto& loadingBar = bar.AddComponent<LoadingBar>(&fill, &full, &percent);
                // Both durations are 0.5 s, which is ten frames at STEP 0.05.
                loadingBar.SetDurations(BAR_DURATION, BAR_DURATION);

                Engine::Button* open = nullptr;
                Engine::Image* openImage = nullptr;
                if (missing != Missing::OpenAddonButton) {
                    open = &AddButton(world, "OpenAddonButton", root);
                    open->GetGameObject().AddComponent<AddonOpenerButton>();
                    // In this case the object still has its Image, since AddButton adds one; only
                    // the reference handed to the page is null.
                    if (missing != Missing::OpenAddonButtonImage)
                        openImage = open->GetGameObject().GetComponent<Engine::Image>();
                }
                Engine::Image* buttonImage = nullptr;
                if (missing != Missing::ButtonImage)
                    buttonImage = &UiObject(world, "ButtonImage", root).AddComponent<Engine::Image>();
                auto& returnButton = AddButton(world, "ReturnButton", root);
                InstallFailureViews failure;
                failure.installErrorText = &UiObject(world, "InstallErrorText", root).AddComponent<Engine::Text>();
                failure.retryInstallButton = &AddButton(world, "RetryInstallButton", root);
                failure.noConnectionPanel = &UiObject(world, "NoConnectionPanel", root);
                auto& reload = AddButton(world, "ReloadButton", *failure.noConnectionPanel);
                failure.noConnectionPanel->AddComponent<NoConnectionPage>(&reload, Page::AddonInfo);
                root.AddComponent<AddonInstallerPage>(&loadingBar, open, openImage, OPEN_COLOR, buttonImage,
                                                      &returnButton, failure);
            }};
}

Engine::Prefab CancelPage() {
    return {PageName(Page::CancelInstall), [](Engine::GameObject& root) {
                Engine::World& world = Engine::World::Current();
                PageObject(root);
                auto& agree = AddButton(world, "AgreeButton", root);
                auto& disagree = AddButton(world, "DisagreeButton", root);
                root.AddComponent<CancellInstallPage>(&agree, &disagree);
            }};
}

}  // namespace

// Used in two ways: the add-on page template hands it to AddonInfoPage, and tests instantiate it
// directly under a page root.
Engine::Prefab ConfirmWindowPrefab() {
    return {"ConfirmWindow", [](Engine::GameObject& root) {
                Engine::World& world = Engine::World::Current();
                Engine::RectTransform::Of(root);
                auto& agree = AddButton(world, "AgreeButton", root);
                root.AddComponent<ConfirmToAdToOpenInstallerWindow>(&agree);
            }};
}

// Clearing has to come first, because Build sets the current add-on, which a later clear would
// drop.
InstallScene::InstallScene(Missing missing) {
    ClearStatics();
    Build(missing);
}

// The body runs before the members are destroyed, so the statics are cleared while the world still
// exists.
InstallScene::~InstallScene() { ClearStatics(); }

void InstallScene::Build(Missing missing) {
    inter = std::make_shared<AdsTestSupport::FakeInterAd>("inter");
    inter->immediate = Scripts::AD::AdsResult::Watched;
    reward = std::make_shared<AdsTestSupport::FakeRewardAd>("reward");
    World().System<Engine::DiContainer>();
    // The builder captures by reference and fills _opener and _ads, and _ads is used right after,
    // so it has to run within this call.
    World().BuildScene([&](Engine::World& w) {
        auto& bindings = w.CreateObject("Bindings");
        bindings.AddComponent<PageAnimatorInstaller>();
        bindings.AddComponent<PageOpenerInstaller>();
        bindings.AddComponent<PageProviderInstaller>();

        auto& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Of(canvas);
        // The 0.4 s slide is eight frames at STEP; OpenAndSettle waits ten.
        canvas.AddComponent<PageAnimator>(PositionAnimationParameters::SideSlides(0.4f), 0.4f);
        canvas.AddComponent<PageProvider>(std::vector<PagePrefabMapping>{
            {PlainPage(Page::Addons), Page::Addons},
            {AddonInfoPageTemplate(), Page::AddonInfo},
            {InstallerPage(missing), Page::AddonInstaller},
            {CancelPage(), Page::CancelInstall},
        });
        // The function itself is passed, not its value, so the opener can read the flag as it
        // stands when it asks.
        _opener = &canvas.AddComponent<PageOpener>(&CurrentAddonContainer::IsDownloaded);

        _ads = &w.CreateObject("AdsController").AddComponent<Scripts::AD::AdsController>();
        // With no cool-down a test can show one ad straight after another.
        _ads->SetAdSettings(Scripts::AD::Settings::GeneralAdSettings().SetAdCoolDown(0));
    });
    _ads->AddLastToInterWaterfall(inter);
    _ads->AddLastToRewardWaterfall(reward);

    // Set before the first frame below, so code that runs in it finds a current add-on.
    CurrentAddonContainer::SetCurrentAddon(
        std::make_shared<AddonData>("castle", "", nullptr, std::vector<Engine::SpritePtr>{}, FILE_KEY));
    World().Tick();
}

// Source and target use the same key under different roots, streaming assets for the package and
// persistent data for the copy.
std::string InstallScene::SourcePath() {
    return env.world.Paths().streamingAssetsPath + "/" + FILE_KEY;
}

std::string InstallScene::TargetPath() { return env.world.Paths().persistentDataFolder + "/" + FILE_KEY; }

void InstallScene::WriteSource(const std::string& contents) { TestSupport::WriteFile(SourcePath(), contents); }

void InstallScene::OpenAndSettle(Page page) {
    Opener().Open(page);
    Seconds(0.5);
}

void InstallScene::Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.15 / 0.05 comes out just under 3 in floating
    // point, and the cast alone would run two frames instead of three.
    Frames(static_cast<int>(seconds / STEP + 0.5));
}

Engine::GameObject* InstallScene::PageRoot(Page page) const {
    // The newest one: a page of the same kind may still be sliding out.
    Engine::GameObject* found = nullptr;
    // There is no early exit: the last match wins, which relies on newer children coming later in
    // the list.
    for (Engine::GameObject* child : _opener->GetGameObject().Children())
        if (child->Name() == PageName(page)) found = child;
    return found;
}

Engine::GameObject* InstallScene::OnPage(Page page, const std::string& path) const {
    Engine::GameObject* root = PageRoot(page);
    return root ? root->Find(path) : nullptr;
}

Engine::Button* InstallScene::ButtonOf(Page page, const std::string& path) const {
    Engine::GameObject* object = OnPage(page, path);
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

Engine::Image* InstallScene::ImageOf(Page page, const std::string& path) const {
    Engine::GameObject* object = OnPage(page, path);
    return object ? object->GetComponent<Engine::Image>() : nullptr;
}

void InstallScene::Press(Page page, const std::string& path) {
    Engine::Button* button = ButtonOf(page, path);
    // ASSERT returns from Press only: the test is marked failed, but the caller's next lines still
    // run.
    ASSERT_NE(button, nullptr) << PageName(page) << "/" << path;
    button->Press();
}

// Looks before each frame, so the default 5 s gives up to 100 looks, and at most 101 frames with
// the first one. A button that is absent counts as not ready, so a scene that leaves it out runs
// the whole time and returns false.
bool InstallScene::RunUntilOpenButtonEnabled(double seconds) {
    Frames(1);  // a page opened just now has not had its first frame
    for (int i = 0; i < static_cast<int>(seconds / STEP); ++i) {
        Engine::Button* open = ButtonOf(Page::AddonInstaller, "OpenAddonButton");
        if (open && open->Interactable()) return true;
        Frames(1);
    }
    return false;
}

}  // namespace InstallTests
