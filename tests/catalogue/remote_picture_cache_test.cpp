/*
 * Follows catalogue pictures from a loopback server through the cache to images on a canvas. An
 * image starts with a placeholder; once it is on screen its RemoteImage asks RemotePictureCache,
 * which answers at once with a sprite it holds or fetches the picture and delivers it in a later
 * frame. The tests therefore tick the world and watch for the sprite to change, and use the
 * server's request list to tell a cache hit from a fetch. The cache also writes its files to the
 * data folder, where another world can find them, and keeps them under a byte limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "catalogue/placeholder_pictures.h"
#include "catalogue/remote_image.h"
#include "catalogue/remote_picture_cache.h"
#include "catalogue/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/static_site.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Engine::LogLevel;
using TestSupport::LoopbackServer;
using TestSupport::ReadFile;
using TestSupport::StaticSite;

const std::string ICONS = std::string(ADDON_SOURCE_DIR) + "/assets/catalogue/icons/";
const std::string SHOT = std::string(ADDON_SOURCE_DIR) + "/assets/catalogue/screenshots/castle_1.png";

// Pictures on a loopback server, shown by images on a canvas.
class RemotePictureTest : public ::testing::Test {
protected:
    // The four icons are served under /p/, the folder that Url and Requests also use. Other
    // pictures are put there by the tests that need them.
    void SetUp() override {
        for (const char* name : {"castle", "farmland", "pirate_ship", "neon_lights"})
            site.Put(std::string("/p/") + name + ".png", ReadFile(ICONS + name + ".png"));
        canvas.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Of(canvas);
    }
    std::string Url(const std::string& name) { return server.Url("/p/" + name); }
    // An image of 100 x 100 units at the canvas's centre (on screen) or far
    // off it, showing the picture at `url`.
    Engine::Image& ShowImage(const std::string& url, bool onScreen = true) {
        auto& object = test.world.CreateObject("Picture", &canvas);
        auto& rect = Engine::RectTransform::Of(object);
        rect.SetSizeDelta({100, 100});
        // Far outside the canvas, so the image exists and is ticked but cannot be seen.
        if (!onScreen) rect.SetAnchoredPosition({0, 100000});
        auto& image = object.AddComponent<Engine::Image>();
        object.AddComponent<RemoteImage>(&image, url, Placeholder());
        return image;
    }
    // The static keeps one sprite for the whole run. The tests tell a placeholder from a picture
    // by comparing pointers, so the image and the checks must share the same sprite object.
    Engine::SpritePtr Placeholder() {
        static Engine::SpritePtr placeholder = PlaceholderPictures::Icon(test.world);
        return placeholder;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) test.world.Tick();
    }
    // Frames until the image shows something other than the placeholder, at most `limit`.
    bool FramesUntilShown(const Engine::Image& image, int limit = 300) {
        for (int i = 0; i < limit && image.GetSprite() == Placeholder(); ++i) test.world.Tick();
        return image.GetSprite() != Placeholder();
    }
    RemotePictureCache& Cache() { return test.world.System<RemotePictureCache>(); }
    size_t Requests(const std::string& name) {
        size_t count = 0;
        // The comparison adds 1 for a match and 0 otherwise. The whole target has to match, so
        // requests for other pictures are not counted.
        for (const auto& request : server.Requests()) count += request.target == "/p/" + name;
        return count;
    }

    TestSupport::NoProxyForLoopback noProxy;
    StaticSite site;
    LoopbackServer server{site.Handler()};
    TestSupport::TestWorld test;
    // Created from the world while the fixture is being built, so this member has to stay below
    // `test`.
    Engine::GameObject& canvas = test.world.CreateObject("Canvas");
    Engine::LogCapture log;
};

TEST_F(RemotePictureTest, APictureArrivingLateReplacesThePlaceholderAndIsKeptForTheNextRun) {
    // The slowed server makes sure that the first three frames pass before the picture is
    // complete; otherwise the placeholder might be gone before it is checked.
    site.SetPace(100, 30ms);
    Engine::Image& image = ShowImage(Url("castle.png"));
    Frames(3);
    EXPECT_EQ(image.GetSprite(), Placeholder());
    ASSERT_TRUE(FramesUntilShown(image));
    EXPECT_EQ(image.GetSprite()->GetRect(), (Engine::Rect{0, 0, 128, 128}));
    // The texture points at the cached file, which must hold the served bytes unchanged.
    EXPECT_EQ(ReadFile(image.GetSprite()->Texture()->assetPath), ReadFile(ICONS + "castle.png"));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    Frames(1);  // the index is written at the end of a frame

    // Another world on the same data folder finds it without asking the server.
    Engine::World later;
    later.GetClock().SetVirtual(1.0 / 60.0);
    // The shared data folder is the one link between the two worlds; the second has its own cache
    // system, which has to find the picture through the files.
    later.Paths() = test.world.Paths();
    // A cached picture is returned by the call itself, so no image and no callback are needed to
    // receive it.
    Engine::SpritePtr cached = later.System<RemotePictureCache>().Request(Url("castle.png"), nullptr, nullptr);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->GetRect(), (Engine::Rect{0, 0, 128, 128}));
    // The one request is that of the first world.
    EXPECT_EQ(Requests("castle.png"), 1u);
}

TEST_F(RemotePictureTest, AnImageOffScreenAsksForNothingUntilItIsShown) {
    Engine::Image& image = ShowImage(Url("castle.png"), /*onScreen=*/false);
    Frames(10);
    // Ten frames off screen must cost no request; moving the image to the centre is then enough to
    // start one, without a new component.
    EXPECT_EQ(Requests("castle.png"), 0u);
    Engine::RectTransform::Of(image.GetGameObject()).SetAnchoredPosition({0, 0});
    EXPECT_TRUE(FramesUntilShown(image));
    EXPECT_EQ(Requests("castle.png"), 1u);
}

// A picture that fails keeps the placeholder, logs one line, and is not
// asked for again in the run.
TEST_F(RemotePictureTest, RefusedPicturesKeepThePlaceholderWithOneLineEach) {
    struct Case {
        std::string name;
        std::string body;  // empty: not on the server
        std::string line;
    };
    // Both bodies built from this begin like a real PNG, so they are not refused merely for how
    // they start: one is too long at 5 MiB, the other has no picture data that can be decoded.
    std::string header = ReadFile(ICONS + "castle.png").substr(0, 33);
    const std::vector<Case> cases{
        {"gone.png", "", "cannot be fetched: HTTP/1.1 404 Not Found"},
        {"huge.png", header + std::string(5 << 20, 'x'), "is larger than 4 MiB"},
        {"broken.png", header + std::string(4000, 'x'), "cannot be decoded"},
    };
    for (const Case& c : cases) {
        if (!c.body.empty()) site.Put("/p/" + c.name, c.body);
        log.Clear();
        Engine::Image& image = ShowImage(Url(c.name));
        // The whole limit is waited out here, because the picture must not appear and the warning
        // needs time to arrive.
        EXPECT_FALSE(FramesUntilShown(image, 600)) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name;
        EXPECT_EQ(log.Count("Picture " + Url(c.name) + " " + c.line + "; the placeholder is shown"), 1) << c.name;
        // A second image with the same address in the same run: it must keep the placeholder and
        // add no request to the first.
        Engine::Image& again = ShowImage(Url(c.name));
        Frames(5);
        EXPECT_EQ(again.GetSprite(), Placeholder()) << c.name;
        EXPECT_EQ(Requests(c.name), 1u) << c.name;
    }
    std::vector<std::string> files;
    for (const auto& file : fs::directory_iterator(test.world.Paths().persistentDataFolder + "/cache/pictures"))
        files.push_back(file.path().filename().string());
    // A refused picture must leave no file behind, neither whole nor partial. The index may or may
    // not have been written by then.
    EXPECT_TRUE(files.empty() || files == std::vector<std::string>{"index.json"});
}

// Over its bound the cache lets the least recently used pictures go, never
// one that is still shown.
TEST_F(RemotePictureTest, TheLeastRecentlyUsedPictureGoesFirstButNeverOneOnScreen) {
    // The limit is measured from a real icon, so the test does not depend on its exact size; the
    // 20 bytes are slack.
    const int64_t iconBytes = int64_t(fs::file_size(ICONS + "castle.png"));
    Cache().SetMaxCacheBytes(2 * iconBytes + 20);  // room for two of these icons
    Engine::Image& shown = ShowImage(Url("castle.png"));
    ASSERT_TRUE(FramesUntilShown(shown));
    // Castle and farmland fit together. Pirate ship is one too many and pushes farmland out, then
    // neon lights pushes out pirate ship. Castle is the oldest of them but is on screen, so it is
    // passed over each time.
    for (const char* name : {"farmland.png", "pirate_ship.png", "neon_lights.png"}) {
        Engine::Image& image = ShowImage(Url(name));
        ASSERT_TRUE(FramesUntilShown(image)) << name;
        // Once its image is gone a picture may be dropped. Left on screen, these pictures would be
        // kept as castle is, and the limit could not be met.
        test.world.Destroy(image.GetGameObject());
        Frames(1);
    }
    // Castle is shown still; farmland and pirate ship were used least recently.
    EXPECT_TRUE(Cache().Request(Url("castle.png"), nullptr, nullptr));
    EXPECT_TRUE(Cache().Request(Url("neon_lights.png"), nullptr, nullptr));
    // Null means that farmland is no longer held. The image and the empty callback stand ready for
    // the fetch that such a request can lead to.
    EXPECT_FALSE(Cache().Request(Url("farmland.png"), &shown, [](Engine::SpritePtr) {}));
    EXPECT_LE(Cache().CachedBytes(), 2 * iconBytes + 20);
}

TEST_F(RemotePictureTest, AGalleryItemKeepsTheFullSizeUntilItsPictureArrivesThenFitsIt) {
    site.Put("/p/shot.png", ReadFile(SHOT));
    auto& item = test.world.CreateObject("Screenshot", &canvas);
    auto& image = item.AddComponent<Engine::Image>();
    auto& screenshot = item.AddComponent<Screenshot>(&image);
    screenshot.InitializeRemote(Url("shot.png"));
    EXPECT_EQ(image.GetSprite()->AssetName(), "pictures/placeholder_screenshot");
    EXPECT_FLOAT_EQ(image.Rect().Size().x, Screenshot::SCREENSHOT_WIDTH);
    // The gallery item chooses its own placeholder, not the fixture's sprite, so the change is
    // seen by asset name and not by pointer.
    for (int i = 0; i < 300 && image.GetSprite()->AssetName() == "pictures/placeholder_screenshot"; ++i) Frames(1);
    ASSERT_NE(image.GetSprite()->AssetName(), "pictures/placeholder_screenshot");
    // Until now the item had the full width; with the picture it takes the scaled pixel width,
    // capped at that full width.
    EXPECT_FLOAT_EQ(image.Rect().Size().x,
                    std::min(image.GetSprite()->GetRect().width * Screenshot::SCALE_FACTOR, Screenshot::SCREENSHOT_WIDTH));
}

}  // namespace
