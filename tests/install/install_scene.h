#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "platform/analytics_capture.h"
#include "shell/page.h"
#include "tests/ads/fake_ads.h"
#include "tests/support/test_world.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Scripts::AD {
class AdsController;
}
class PageOpener;

namespace InstallTests {

constexpr double STEP = 0.05;           // seconds a frame
constexpr float BAR_DURATION = 0.5f;    // the installer's loading bar, without its pause
const Engine::Color OPEN_COLOR{0.2f, 0.8f, 0.3f, 1};
constexpr const char* FILE_KEY = "addons/castle.addonpkg";

// The confirm window as the tests lay it out: root "ConfirmWindow" with its
// "AgreeButton".
Engine::Prefab ConfirmWindowPrefab();

// Which of the installer's referenced objects the test template leaves out.
enum class Missing { None, OpenAddonButton, OpenAddonButtonImage, ButtonImage };

// A scene with the page opener, a list page, the add-on page (its install
// button and the confirm window) and the install pages (templates laid out for
// the tests, with the real page components), the ads facade with test
// adapters (the interstitial answers at once, the rewarded one holds its
// callback until Finish), and a current add-on whose file key is FILE_KEY.
// The static holders start cleared and are cleared again at the end.
class InstallScene {
public:
    explicit InstallScene(Missing missing = Missing::None);
    ~InstallScene();

    Engine::World& World() { return env.world; }
    PageOpener& Opener() { return *_opener; }
    Scripts::AD::AdsController& Ads() { return *_ads; }

    // The package file of the add-on, and where its copy goes.
    std::string SourcePath();
    std::string TargetPath();
    void WriteSource(const std::string& contents);

    // Opens a page and lets its slide end.
    void OpenAndSettle(Page page);
    void Frames(int count) { World().Tick(count); }
    void Seconds(double seconds);

    // The live root of a page, or null.
    Engine::GameObject* PageRoot(Page page) const;
    // An object of the page on screen, by path below its root.
    Engine::GameObject* OnPage(Page page, const std::string& path) const;
    Engine::Button* ButtonOf(Page page, const std::string& path) const;
    Engine::Image* ImageOf(Page page, const std::string& path) const;
    // Clicks a button of a page (the object must exist).
    void Press(Page page, const std::string& path);

    // Runs frames until the installer's open button is interactable, at most
    // `seconds`; true when it is.
    bool RunUntilOpenButtonEnabled(double seconds = 5);

    TestSupport::TestWorld env{STEP};
    Engine::LogCapture log;
    Platform::AnalyticsCapture analytics;
    std::shared_ptr<AdsTestSupport::FakeInterAd> inter;
    std::shared_ptr<AdsTestSupport::FakeRewardAd> reward;

private:
    void Build(Missing missing);

    PageOpener* _opener = nullptr;
    Scripts::AD::AdsController* _ads = nullptr;
};

}  // namespace InstallTests
