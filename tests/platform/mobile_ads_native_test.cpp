/*
 * Runs native ads against a sandbox configuration and checks how loads are answered, which assets
 * an ad carries and which presses count as clicks. The load tests go through LoadNative, which
 * drives a client in a ticking world and returns one Answer per load. The asset test builds
 * NativeAd objects directly, with no world or client. The click tests register game objects with
 * an ad, queue pointer input, tick the world, then compare the ad's click counter and the captured
 * log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "platform/mobile_ads_client.h"
#include "platform/mobile_ads_hub.h"
#include "platform/mobile_ads_native_ad.h"
#include "platform/mobile_ads_native_clicks.h"
#include "platform/mobile_ads_native_loader.h"
#include "platform/sandbox_creative.h"
#include "tests/support/test_world.h"

namespace {

using Platform::AdFormat;
using Platform::AdLoader;
using Platform::AdsSandboxConfig;
using Platform::NativeAd;
using Platform::SandboxLoad;

struct Answer {
    std::shared_ptr<NativeAd> ad;
    std::optional<Platform::AdError> error;
    int64_t frame = -1;
    bool onClientThread = false;
};

// Loads `count` native ads one after the other through fresh loaders.
std::vector<Answer> LoadNative(const AdsSandboxConfig& config, int count) {
    TestSupport::TestWorld tw;
    auto& client = tw.world.System<Platform::MobileAdsClient>();
    client.SetConfig(config);
    std::vector<Answer> answers;
    for (int i = 0; i < count; ++i) {
        auto loader = AdLoader::ForNativeAd(client, "native-unit");
        // Used just as an address to compare with the sender. It is never dereferenced, because
        // loader is reset before the answer arrives.
        AdLoader* raw = loader.get();
        bool done = false;
        auto note = [&](std::shared_ptr<NativeAd> ad, std::optional<Platform::AdError> error) {
            answers.push_back({std::move(ad), std::move(error), tw.world.GetClock().FrameCount(),
                               client.Hub().IsClientThread()});
            done = true;
        };
        auto loaded =
            loader->OnNativeAdLoaded().Connect([&](AdLoader& sender, const Platform::NativeAdEventArgs& args) {
                EXPECT_EQ(&sender, raw);
                note(args.nativeAd, std::nullopt);
            });
        auto failed = loader->OnAdFailedToLoad().Connect(
            [&](AdLoader&, const Platform::AdFailedToLoadEventArgs& args) { note(nullptr, args.loadAdError); });
        loader->LoadAd({});
        loader.reset();  // the pending answer keeps it alive, the connections its handlers
        // At 1/60 s a frame, 300 frames allow a load 5 s to answer. A load that never answers
        // fails the check below and leaves answers one entry short, which the callers catch by
        // asserting the size.
        for (int frame = 0; frame < 300 && !done; ++frame) tw.world.Tick();
        EXPECT_TRUE(done) << "load " << i;
    }
    auto requests = client.Requests(AdFormat::Native);
    EXPECT_EQ(requests.size(), static_cast<size_t>(count));
    for (auto& r : requests) EXPECT_EQ(r.adUnitId, "native-unit");
    return answers;
}

// Each row makes as many loads as it has codes, all on one client. In the last row failFirst is 2,
// so loads 1 and 2 fail with code 7 and load 3 fills; as each load has its own loader, the count
// of failures must live outside the loader.
TEST(NativeAdLoaderTest, OutcomesFollowTheSandboxFile) {
    struct Case {
        const char* name;
        SandboxLoad load;
        int failFirst;
        std::vector<int> codes;  // -1: filled
    };
    const Case cases[] = {
        {"fill", SandboxLoad::Fill, 0, {-1, -1}},
        {"no fill", SandboxLoad::NoFill, 0, {3, 3}},
        {"error", SandboxLoad::Error, 0, {7, 7}},
        {"first two fail", SandboxLoad::Fill, 2, {7, 7, -1}},
    };
    for (const Case& c : cases) {
        AdsSandboxConfig config;
        config.admob.native.load = c.load;
        config.admob.native.failFirst = c.failFirst;
        // Set for every row, also the no-fill one, which still expects code 3 and "No fill". The
        // two values show up in loads staged as errors and in those failed by failFirst.
        config.admob.native.errorCode = 7;
        config.admob.native.errorMessage = "Boom";
        auto answers = LoadNative(config, static_cast<int>(c.codes.size()));
        ASSERT_EQ(answers.size(), c.codes.size()) << c.name;
        for (size_t i = 0; i < answers.size(); ++i) {
            EXPECT_TRUE(answers[i].onClientThread) << c.name;
            if (c.codes[i] < 0) {
                ASSERT_TRUE(answers[i].ad) << c.name;
                // The number counts loads, not fills: in the last row the first ad to arrive comes
                // from the third load, at i = 2, and its headline ends in 3.
                EXPECT_EQ(answers[i].ad->GetHeadlineText(), "Sandbox native ad " + std::to_string(i + 1));
            } else {
                ASSERT_TRUE(answers[i].error) << c.name;
                EXPECT_EQ(answers[i].error->code, c.codes[i]) << c.name;
                EXPECT_EQ(answers[i].error->message, c.codes[i] == 3 ? "No fill" : "Boom") << c.name;
            }
        }
    }
}

TEST(NativeAdLoaderTest, AnswerComesAfterTheLatency) {
    AdsSandboxConfig config;
    config.admob.native.latency = 0.5;
    auto answers = LoadNative(config, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].frame, 30);  // 0.5 s of 1/60 s frames, counted from frame 0
}

TEST(NativeAdTest, AssetsFollowTheSandboxFile) {
    Platform::AdmobNativeAssetsConfig none;
    none.adChoices = none.icon = none.image = none.advertiser = none.body = false;
    none.callToAction.reset();
    // The default configuration carries every asset checked below. The last argument is the number
    // the headline ends in.
    NativeAd full("unit", {}, 4), bare("unit", none, 5);
    ASSERT_TRUE(full.GetAdChoicesLogoTexture());
    EXPECT_EQ(full.GetIconTexture()->assetPath, NativeAd::ICON_PICTURE);
    ASSERT_EQ(full.GetImageTextures().size(), 1u);
    EXPECT_GT(full.GetImageTextures()[0]->width, 0);
    EXPECT_EQ(full.GetCallToActionText(), "Install");
    EXPECT_FALSE(full.GetAdvertiserText().empty());
    EXPECT_FALSE(full.GetBodyText().empty());
    EXPECT_EQ(full.GetHeadlineText(), "Sandbox native ad 4");
    EXPECT_FALSE(bare.GetAdChoicesLogoTexture());
    EXPECT_FALSE(bare.GetIconTexture());
    EXPECT_TRUE(bare.GetImageTextures().empty());
    EXPECT_EQ(bare.GetCallToActionText(), "");
    EXPECT_EQ(bare.GetAdvertiserText(), "");
    EXPECT_EQ(bare.GetBodyText(), "");
    EXPECT_EQ(bare.GetHeadlineText(), "Sandbox native ad 5") << "the headline is always there";
}

// Registered elements take clicks through their enabled box colliders, and
// the holder of the elements is marked as the creative.
TEST(NativeAdClicksTest, PressInsideAnEnabledRegisteredColliderIsOneClick) {
    TestSupport::TestWorld tw;
    Engine::LogCapture log;
    auto& canvas = tw.world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& block = tw.world.CreateObject("Block", &canvas);
    Engine::RectTransform::Of(block).SetSizeDelta({600, 300});
    // Makes a 100 by 100 element with a collider of the same width and height. Neighbouring
    // centres lie 200 apart, which leaves gaps of 100, so a tap on one centre cannot land on
    // another element.
    auto element = [&](const char* name, Engine::Vector2 at) -> Engine::GameObject& {
        auto& o = tw.world.CreateObject(name, &block);
        auto& rect = Engine::RectTransform::Of(o);
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition(at);
        o.AddComponent<Engine::BoxCollider>().SetSize({100, 100, 1});
        return o;
    };
    auto& headline = element("Headline", {-200, 0});
    auto& icon = element("Icon", {200, 0});
    auto& stray = element("Stray", {0, 0});  // not registered
    auto ad = std::make_shared<NativeAd>("unit", Platform::AdmobNativeAssetsConfig{}, 1);
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    EXPECT_TRUE(ad->RegisterIconImageGameObject(icon));
    tw.world.Tick();
    auto* creative = block.GetComponent<Platform::SandboxCreative>();
    ASSERT_TRUE(creative);
    EXPECT_EQ(creative->Format(), "native");

    // Press and release are a frame apart, and one such pair must add one click, not one for each
    // edge.
    auto tap = [&](Engine::GameObject& target) {
        tw.world.GetInput().QueuePointerPosition(Engine::RectTransform::Of(target).ScreenCenter());
        tw.world.GetInput().QueuePointer(true);
        tw.world.Tick();
        tw.world.GetInput().QueuePointer(false);
        tw.world.Tick();
    };
    tap(headline);
    tap(icon);
    tap(stray);
    EXPECT_EQ(ad->Clicks(), 2);
    EXPECT_EQ(log.Count("Sandbox native ad click: headline"), 1);
    EXPECT_EQ(log.Count("Sandbox native ad click: icon"), 1);
    // Two ways of switching off are tried: here just the collider component is disabled, while the
    // headline below loses its whole object. The counter is not reset, so 2 means that neither tap
    // added anything.
    icon.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    tap(icon);
    headline.SetActive(false);
    tap(headline);
    EXPECT_EQ(ad->Clicks(), 2) << "switched-off colliders take no clicks";
}

}  // namespace

namespace {

// A native element in a clipping list, with what may lie over it.
struct SightFixture {
    // Declared first so that it is destroyed last: members go in reverse order, and the ad below
    // has an object of this world registered with it.
    TestSupport::TestWorld tw;
    Engine::LogCapture log;
    Engine::GameObject* canvas;
    Engine::GameObject* viewport;
    Engine::GameObject* block;
    Engine::GameObject* headline;
    std::shared_ptr<NativeAd> ad = std::make_shared<NativeAd>("unit", Platform::AdmobNativeAssetsConfig{}, 1);

    SightFixture() {
        canvas = &tw.world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // The list's viewport: the upper half of the screen; the block hangs
        // half out of its lower edge.
        viewport = &Place("Viewport", canvas, {0, 1200, 1080, 1200});
        auto& view = viewport->AddComponent<Engine::ScrollView>();
        auto& content = Place("Content", viewport, {0, 0, 1080, 1200});
        view.SetContent(&Engine::RectTransform::Of(content));
        // Reaches from 200 below the content's lower edge to 200 above it. With the viewport
        // starting at 1200, that is 1000 to 1400 on the canvas, of which 1200 to 1400 is visible:
        // a press at 1300 hits the visible half, one at 1100 the clipped half.
        block = &Place("Block", &content, {0, -200, 1080, 400});
        block->AddComponent<Engine::Image>();
        headline = &Place("Headline", block, {0, 0, 1080, 400});
        headline->AddComponent<Engine::BoxCollider>().SetSize({1080, 400, 1});
        // The label covers the whole element. It is a child of the headline, so a press on it must
        // still count for the headline.
        Place("HeadlineText", headline, {0, 0, 1080, 400}).AddComponent<Engine::Text>().SetText("Ad");
        EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(*headline));
    }
    // A rect at x, y (origin bottom-left of the parent), width, height.
    Engine::GameObject& Place(const char* name, Engine::GameObject* parent, Engine::Rect r) {
        auto& o = tw.world.CreateObject(name, parent);
        auto& rect = Engine::RectTransform::Of(o);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0.5f, 0.5f});  // colliders are centred on the pivot
        rect.SetSizeDelta({r.width, r.height});
        // Moves from the corner to the centre, where the pivot is: the block's {0, -200, 1080,
        // 400} becomes position (540, 0), which spans -200 to 200 in height.
        rect.SetAnchoredPosition({r.x + r.width / 2, r.y + r.height / 2});
        return o;
    }
    // Presses and releases at a screen point and returns just the clicks this press added. The
    // first tick gives objects added by arrange a frame before the pointer comes down.
    int ClicksAt(Engine::Vector2 point) {
        tw.world.Tick();
        int before = ad->Clicks();
        tw.world.GetInput().QueuePointerPosition(point);
        tw.world.GetInput().QueuePointer(true);
        tw.world.Tick();
        tw.world.GetInput().QueuePointer(false);
        tw.world.Tick();
        return ad->Clicks() - before;
    }
};

// The collider takes the press only where a person sees the element.
TEST(NativeAdClicksTest, ElementsAreClickedOnlyWhereTheyAreSeen) {
    struct Case {
        const char* name;
        std::function<void(SightFixture&)> arrange;
        Engine::Vector2 point;
        int clicks;
    };
    const Case cases[] = {
        {"inside the viewport", {}, {540, 1300}, 1},
        {"the block's own label over the element", {}, {540, 1390}, 1},
        {"below the viewport, where the list is clipped", {}, {540, 1100}, 0},
        {"a header drawn later on the same canvas",
         [](SightFixture& f) { f.Place("Header", f.canvas, {0, 1250, 1080, 200}).AddComponent<Engine::Image>(); },
         {540, 1300}, 0},
        {"a banner on a canvas above",
         [](SightFixture& f) {
             auto& top = f.tw.world.CreateObject("BannerCanvas");
             top.AddComponent<Engine::Canvas>().SetSortingOrder(100);
             f.Place("Banner", &top, {0, 1250, 1080, 150}).AddComponent<Engine::Image>();
         },
         {540, 1300}, 0},
        {"an invisible pane that takes the pointer",
         [](SightFixture& f) {
             // Alpha 0 draws nothing, yet the image still takes the press, so an overlay needs no
             // visible colour to keep the click from the ad.
             auto& pane = f.Place("Pane", f.canvas, {0, 0, 1080, 2400}).AddComponent<Engine::Image>();
             pane.SetColor({0, 0, 0, 0});
         },
         {540, 1300}, 0},
        {"an element made transparent",
         [](SightFixture& f) { f.block->AddComponent<Engine::CanvasGroup>().SetAlpha(0); },
         {540, 1300}, 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each row starts the click counter and the log at zero and drops the
        // overlays of the row before, so both can be compared with the same number.
        SightFixture f;
        if (c.arrange) c.arrange(f);
        EXPECT_EQ(f.ClicksAt(c.point), c.clicks) << c.name;
        EXPECT_EQ(f.log.Count("Sandbox native ad click: headline"), c.clicks) << c.name;
    }
}

}  // namespace
