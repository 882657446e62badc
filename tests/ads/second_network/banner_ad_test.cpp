/*
 * Exercises the QuarloAds banner adapter against a sandbox client, with simulated time in place of
 * real waiting. A test builds a stage, asks the adapter to load, advances the clock, and then
 * checks the events heard, the requests the client recorded and what is on screen. The client has
 * to be initialised before the load, or no request is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/second_network/banner_ad.h"
#include "tests/platform/quarlo_fixture.h"

namespace {

using Platform::QuarloSandboxConfig;
using Platform::SandboxLoad;
using QuarloTestSupport::QuarloFixture;
using Scripts::AD::AdsInterfaces::IBannerAd;
using Scripts::AD::QuarloAds::BannerAd;

struct BannerStage {
    explicit BannerStage(const QuarloSandboxConfig& config = {}, bool initialize = true) : f(config) {
        if (initialize) f.Initialize();
        // The lambda holds this, so a stage must stay where it was built; a copy or a move would
        // leave it writing into the old heard list.
        loadedConnection = banner->OnLoadedEvent().Connect([this](IBannerAd& loaded) { heard.push_back(&loaded); });
    }
    QuarloFixture f;
    std::shared_ptr<BannerAd> banner = std::make_shared<BannerAd>(f.client);
    std::vector<IBannerAd*> heard;
    Engine::Connection loadedConnection;
};

TEST(QuarloBannerAdTest, RaisesItsLoadedEventOnceCarryingItself) {
    BannerStage s;
    s.banner->LoadAd();
    s.f.RunSeconds(1.0);
    ASSERT_EQ(s.heard.size(), 1u);
    EXPECT_EQ(s.heard[0], s.banner.get());
    EXPECT_EQ(s.f.client.BannerPosition(), Platform::QuarloBannerPosition::BottomCenter);
    // A second successful load raises nothing.
    s.banner->LoadAd();
    s.f.RunSeconds(1.0);
    EXPECT_EQ(s.f.CountRequests("load_banner"), 2u);
    EXPECT_EQ(s.heard.size(), 1u);
    EXPECT_TRUE(s.banner->IsBannerLoaded());
}

TEST(QuarloBannerAdTest, HideKeepsTheBannerSoThatShowNeedsNoNewLoad) {
    BannerStage s;
    s.banner->LoadAd();
    s.f.RunSeconds(1.0);
    s.banner->Show();
    EXPECT_TRUE(s.f.client.IsBannerOnScreen());
    s.banner->Hide();
    EXPECT_FALSE(s.f.client.IsBannerOnScreen());
    // Hiding must only take the banner off screen. If it destroyed the banner, the Show below
    // would need a second load_banner request.
    EXPECT_EQ(s.f.CountRequests("destroy_banner"), 0u);
    s.banner->Show();
    s.f.Tick();
    EXPECT_TRUE(s.f.client.IsBannerOnScreen());
    EXPECT_EQ(s.f.CreativeOf("BannerAd"), "quarlo banner");
    EXPECT_EQ(s.f.CountRequests("load_banner"), 1u);
}

struct FailureCase {
    const char* name;
    SandboxLoad load;
    const char* line;
};

TEST(QuarloBannerAdTest, AFailedLoadIsLoggedOnceAndNeverRetried) {
    const FailureCase cases[] = {
        {"no fill", SandboxLoad::NoFill, "QuarloAds banner ad failed to load: No fill"},
        {"error", SandboxLoad::Error, "QuarloAds banner ad failed to load: Banner failed"},
    };
    for (const FailureCase& c : cases) {
        QuarloSandboxConfig config;
        config.banner.load = c.load;
        BannerStage s(config);
        s.banner->LoadAd();
        s.banner->Show();
        // Twenty simulated seconds give a delayed retry time to appear as a second load_banner
        // request.
        s.f.RunSeconds(20);
        EXPECT_EQ(s.f.log.Count(c.line), 1) << c.name;
        // Counting the whole Info level as well rules out a second message with different wording.
        EXPECT_EQ(s.f.log.Count(Engine::LogLevel::Info), 1) << c.name;
        EXPECT_EQ(s.f.CountRequests("load_banner"), 1u) << c.name;
        EXPECT_TRUE(s.heard.empty()) << c.name;
        EXPECT_FALSE(s.f.Find("BannerAd")) << c.name;
    }
}

TEST(QuarloBannerAdTest, BeforeInitialisationLoadAsksForNothing) {
    BannerStage s({}, false);
    s.banner->LoadAd();
    s.f.RunSeconds(2);
    EXPECT_EQ(s.f.CountRequests("load_banner"), 0u);
    EXPECT_TRUE(s.heard.empty());
}

}  // namespace
