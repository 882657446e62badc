#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "ads/ads_result.h"
#include "tests/ads/native/native_fixture.h"

namespace {

using namespace NativeTestSupport;
using Scripts::AD::AdsController;
using Scripts::AD::AdsResult;

// Every format loads after wall-clock latencies of a few milliseconds, the
// first loads fail so that retries run, creatives close by themselves and
// the consent step answers with an error.
AdsSandboxConfig Overlapping() {
    AdsSandboxConfig config;
    config.admob.initialize.latency = 0.002;
    config.admob.consent.formError = "Consent form could not be shown";
    for (auto* format : {&config.admob.appOpen, &config.admob.interstitial, &config.admob.rewarded}) {
        format->latency = 0.001;
        format->failFirst = 2;
        format->autoClose = 0.003;
        format->rewardAfter = 0.001;
    }
    config.admob.banner.latency = 0.001;
    config.admob.banner.failFirst = 2;
    config.admob.native.latency = 0.001;
    config.admob.native.failFirst = 3;
    return config;
}

// The client's thread answers while the frames run: loads, retries, shows,
// banners, native blocks and the consent flag all cross threads for real.
// Every request's one result must reach its caller on the main thread.
TEST(AdsThreadStressTest, ClientAnswersOverlapTheFramesAndEveryRequestGetsOneResult) {
    NativeFixture f(Overlapping(), 2, "", ClientTiming::FreeRunning);
    // Long frames, so that cool-downs and retry waits pass within the run.
    f.world.GetClock().SetVirtual(0.1);
    std::mt19937 random(7);
    int requests = 0, results = 0, offMainThread = 0, watched = 0;
    std::vector<int> resultsPerRequest;
    auto request = [&](auto show) {
        int index = requests++;
        resultsPerRequest.push_back(0);
        (AdsController::Instance()->*show)([&, index](AdsResult result) {
            ++results;
            ++resultsPerRequest[index];
            if (!f.world.IsMainThread()) ++offMainThread;
            if (result == AdsResult::Watched) ++watched;
        });
    };
    std::vector<Engine::Handle<Engine::GameObject>> blocks;

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
        switch (random() % 8) {
            case 0: request(&AdsController::ShowInterAd); break;
            case 1: request(&AdsController::ShowRewardAd); break;
            case 2: request(&AdsController::ShowAppOpenAd); break;
            case 3: AdsController::Instance()->ShowBanner(); break;
            case 4: AdsController::Instance()->HideBanner(); break;
            case 5: blocks.emplace_back(&f.AddBlock().GetGameObject()); break;
            case 6:
                if (!blocks.empty()) {
                    if (auto* block = blocks.front().Get()) f.world.Destroy(*block);
                    blocks.erase(blocks.begin());
                }
                break;
            case 7: f.world.SetApplicationPaused(random() % 2 == 0); break;
        }
        f.Tick();
    }
    // The last shows end and their results arrive. The return to the
    // foreground may show an app-open creative of its own, which no request
    // waits for, so the drain also waits for the facade to stop showing. The
    // client answers on the wall clock, so the bound is wall time: a loaded
    // machine may delay its thread far beyond a fixed number of frames.
    f.world.SetApplicationPaused(false);
    const auto drainEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < drainEnd &&
           (results < requests || f.world.GetClock().TimeScale() != 1.0f))
        f.Tick();

    EXPECT_GT(requests, 30) << "the run made requests throughout";
    EXPECT_EQ(results, requests);
    for (int i = 0; i < requests; ++i) ASSERT_EQ(resultsPerRequest[i], 1) << "request " << i;
    EXPECT_EQ(offMainThread, 0);
    EXPECT_GT(watched, 0) << "creatives were shown and closed";
    EXPECT_GT(f.client.Requests(Platform::AdFormat::Native).size(), 3u) << "native loads retried and refilled";
    EXPECT_EQ(f.log.Count(Engine::LogLevel::Error), 1) << "the consent error, once";
    EXPECT_EQ(f.world.GetClock().TimeScale(), 1.0f) << "the facade left its showing state";
}

}  // namespace
