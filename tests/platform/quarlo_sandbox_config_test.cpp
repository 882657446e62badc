/*
 * Checks how the quarlo section of a sandbox file is parsed and how a client picks up its
 * settings. The first test hands faulty sections to AdsSandboxConfig::Parse and reads the captured
 * log next to the resulting config. The second stores a config in the world's AdsSandboxFile and
 * then asks the same world for the client. That order is needed, because the first request for the
 * client is what creates it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/log.h"
#include "platform/ads_sandbox_config.h"
#include "platform/ads_sandbox_file.h"
#include "platform/quarlo_ads_client.h"
#include "tests/platform/quarlo_fixture.h"

namespace {

using Platform::AdsSandboxConfig;
using Platform::SandboxLoad;

struct BadQuarloKey {
    const char* text;
    const char* key;  // named in the one warning
};

// The second network's section: keys of the first network's sections, or
// values it does not know, warn once each and leave the rest of the section
// as written.
TEST(QuarloSandboxConfigTest, AKeyOrValueNotUnderstoodWarnsOnceAndKeepsItsNeighbours) {
    // The valid latency of 0.25 beside the faulty entry shows that the rest of the section was
    // still read.
    const BadQuarloKey cases[] = {
        {R"({"quarlo": {"interstitial": {"fail_first": 2, "latency": 0.25}}})", "quarlo.interstitial.fail_first"},
        {R"({"quarlo": {"interstitial": {"completion": "halfway", "latency": 0.25}}})", "quarlo.interstitial.completion"},
        {R"({"quarlo": {"interstitial": {"show": 1, "latency": 0.25}}})", "quarlo.interstitial.show"},
        {R"({"quarlo": {"interstitial": {"latency": 0.25}, "rewarded": {"reward": false}}})", "quarlo.rewarded.reward"},
        {R"({"quarlo": {"interstitial": {"latency": 0.25}, "initialize": {"fails": "yes"}}})",
         "quarlo.initialize.fails"},
        {R"({"quarlo": {"interstitial": {"latency": 0.25}, "banner": {"error": "internal"}}})", "quarlo.banner.error"},
        {R"({"quarlo": {"interstitial": {"latency": 0.25}, "app_open": {}}})", "quarlo.app_open"},
    };
    for (const BadQuarloKey& c : cases) {
        // The capture is new for each case, so the count of one is not disturbed by warnings from
        // earlier cases.
        Engine::LogCapture log;
        AdsSandboxConfig config = AdsSandboxConfig::Parse(c.text, "sandbox.json");
        auto warnings = log.Entries(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.text;
        // The quotes belong to the search: a warning naming a longer path, such as one below
        // quarlo.app_open, would not match.
        EXPECT_NE(warnings[0].message.find(std::string("\"") + c.key + "\""), std::string::npos)
            << warnings[0].message;
        EXPECT_EQ(config.quarlo.interstitial.latency, 0.25) << c.text;
        // A rejected value must leave its field alone: "halfway" keeps completed true, and the
        // text "yes" does not turn fails on.
        EXPECT_EQ(config.quarlo.interstitial.load, SandboxLoad::Fill) << c.text;
        EXPECT_TRUE(config.quarlo.interstitial.completed) << c.text;
        EXPECT_TRUE(config.quarlo.rewarded.completed) << c.text;
        EXPECT_FALSE(config.quarlo.initialize.fails) << c.text;
    }
}

// The client takes its behaviour from the world's sandbox file when it is made.
TEST(QuarloSandboxConfigTest, TheClientStartsWithTheWorldsSandboxFile) {
    TestSupport::TestWorld testWorld;
    Platform::AdsSandboxConfig config;
    config.quarlo.rewarded.load = SandboxLoad::NoFill;
    config.quarlo.initialize.latency = 2;
    testWorld.world.System<Platform::AdsSandboxFile>().Set(config);
    auto& client = testWorld.world.System<Platform::QuarloAdsClient>();
    EXPECT_EQ(client.Config().rewarded.load, SandboxLoad::NoFill);
    EXPECT_EQ(client.Config().initialize.latency, 2);
}

}  // namespace
