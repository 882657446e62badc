#include <gtest/gtest.h>

#include "platform/mobile_ads_client.h"
#include "tests/support/test_world.h"

namespace {

using Platform::AdFormat;
using Platform::MobileAdsClient;

// A load that fails is retried for as long as the application runs, so the
// client's log of requests must not grow with the length of the run.
TEST(MobileAdsRequestLogTest, KeepsTheLatestRequestsOnlyHoweverLongTheRun) {
    TestSupport::TestWorld t;
    MobileAdsClient& client = t.world.System<MobileAdsClient>();
    const size_t limit = MobileAdsClient::REQUEST_LOG_LIMIT;
    for (size_t i = 0; i < 5 * limit + 7; ++i)
        client.LoadInterstitialAd("unit" + std::to_string(i), {}, [](auto, auto) {});
    client.LoadRewardedAd("last", {}, [](auto, auto) {});
    auto requests = client.Requests();
    EXPECT_GE(requests.size(), limit);
    EXPECT_LT(requests.size(), 2 * limit);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().adUnitId, "last");
    EXPECT_EQ(requests.back().format, AdFormat::Rewarded);
    // The kept ones are the latest, in order.
    EXPECT_EQ(requests[requests.size() - 2].adUnitId, "unit" + std::to_string(5 * limit + 6));
    EXPECT_EQ(requests.front().adUnitId, "unit" + std::to_string(5 * limit + 7 - (requests.size() - 1)));
    EXPECT_EQ(client.Requests(AdFormat::Rewarded).size(), 1u);
    t.world.Tick();
}

}  // namespace
