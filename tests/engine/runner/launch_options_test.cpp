#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runner/launch_config.h"
#include "engine/runner/launch_options.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::LaunchEnvironment;
using Engine::LaunchOptions;
using Engine::ParseCommandLine;
using Engine::ResolveLaunchConfig;

TEST(LaunchOptionsTest, ReadsEveryOption) {
    auto result = ParseCommandLine({"--headless", "--script", "s.txt", "--scene", "arena", "--screenshots", "shots",
                                    "--log", "l.jsonl", "--analytics", "a.jsonl", "--data-dir", "d", "--assets", "as",
                                    "--ads-sandbox", "sb.json", "--app-id", "org.example", "--seed", "42",
                                    "--fixed-dt", "0.1", "--game-handler", "none", "--size", "720x1600",
                                    "--safe-area", "0,0,720,1520", "--locale", "ru", "--package-url",
                                    "https://cdn.example.org/package/"});
    ASSERT_TRUE(result.Ok()) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.scene, "arena");
    EXPECT_EQ(o.screenshotsDir, "shots");
    EXPECT_EQ(o.logPath, "l.jsonl");
    EXPECT_EQ(o.analyticsPath, "a.jsonl");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "as");
    EXPECT_EQ(o.adsSandboxPath, "sb.json");
    EXPECT_EQ(o.appId, "org.example");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.1);
    EXPECT_EQ(o.gameHandler, "none");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1600);
    EXPECT_EQ(*o.safeArea, (Engine::Rect{0, 0, 720, 1520}));
    EXPECT_EQ(o.locale, "ru");
    EXPECT_EQ(o.packageUrl, "https://cdn.example.org/package/");
}

TEST(LaunchOptionsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--script"}, "needs a value"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--size", "1080"}, "--size"},
        {{"--size", "0x100"}, "--size"},
        {{"--size", "100000x100"}, "--size"},
        {{"--safe-area", "0,0,10"}, "--safe-area"},
        {{"--safe-area", "0,0,-5,10"}, "--safe-area"},
        {{"--locale", "de"}, "unknown locale 'de'"},
        {{"--scene", "menu"}, "unknown scene 'menu'"},
        {{"--package-url", "/srv/package"}, "--package-url"},
        {{"--package-url", "ftp://host/package"}, "--package-url"},
        {{"--package-url", "http://"}, "--package-url"},
        {{"--package-url", "http://host/p?x=1"}, "--package-url"},
        {{"--package-url", "http://host/p#top"}, "--package-url"},
    };
    for (const Case& c : cases) {
        auto result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.Ok()) << c.args[0];
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}

struct LaunchConfigTest : ::testing::Test {
    TestSupport::TempDir dir;
    LaunchEnvironment env;

    LaunchConfigTest() {
        std::filesystem::create_directories(dir.Path() / "bin" / "assets");
        env.executableDir = (dir.Path() / "bin").string();
        env.home = "/home/someone";
        env.clockSeed = 777;
    }
    Engine::LaunchConfigResult Resolve(const std::vector<std::string>& args) {
        auto parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        return ResolveLaunchConfig(parsed.options, env);
    }
};

TEST_F(LaunchConfigTest, HeadlessDefaults) {
    auto result = Resolve({});
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto& c = result.config;
    EXPECT_TRUE(c.headless);  // no display
    EXPECT_TRUE(c.builtInTour);
    EXPECT_EQ(c.seed, 1u);
    ASSERT_TRUE(c.fixedDt);
    EXPECT_DOUBLE_EQ(*c.fixedDt, 1.0 / 60.0);
    EXPECT_EQ(c.width, 1080);
    EXPECT_EQ(c.height, 2400);
    EXPECT_EQ(c.safeArea, (Engine::Rect{0, 0, 1080, 2400}));
    EXPECT_EQ(c.assetsDir, (dir.Path() / "bin" / "assets").string());
    EXPECT_EQ(c.packageDir, (dir.Path() / "bin" / "assets" / "package").string());
    EXPECT_EQ(c.dataDir, "/home/someone/.local/share/com.addoncatalogue.app");
    EXPECT_EQ(c.analyticsPath, c.dataDir + "/analytics.jsonl");
}

TEST_F(LaunchConfigTest, WindowRunUsesClockSeedAndRealTime) {
    env.hasDisplay = true;
    env.xdgDataHome = "/xdg";
    auto result = Resolve({"--app-id", "org.example"});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_FALSE(result.config.headless);
    EXPECT_FALSE(result.config.builtInTour);
    EXPECT_EQ(result.config.seed, 777u);
    EXPECT_FALSE(result.config.fixedDt);
    EXPECT_EQ(result.config.dataDir, "/xdg/org.example");
}

TEST_F(LaunchConfigTest, ScriptRunWithoutSeedTakesTheClock) {
    TestSupport::WriteFile(dir / "s.txt", "frames 1\n");
    auto result = Resolve({"--script", dir / "s.txt"});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_FALSE(result.config.builtInTour);
    EXPECT_EQ(result.config.seed, 777u);
    EXPECT_TRUE(result.config.fixedDt);
}

TEST_F(LaunchConfigTest, FindsInstalledAssets) {
    std::filesystem::remove_all(dir.Path() / "bin" / "assets");
    std::filesystem::create_directories(dir.Path() / "share" / "addon-catalogue" / "assets");
    auto result = Resolve({});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.config.assetsDir, (dir.Path() / "share" / "addon-catalogue" / "assets").string());
}

TEST_F(LaunchConfigTest, RefusesWhatCannotBeUsed) {
    EXPECT_NE(Resolve({"--script", dir / "missing.txt"}).error.find("cannot read the script"), std::string::npos);
    EXPECT_NE(Resolve({"--assets", dir / "nowhere"}).error.find("cannot read the assets folder"), std::string::npos);
    EXPECT_NE(Resolve({"--size", "100x200", "--safe-area", "0,0,100,201"}).error.find("inside"), std::string::npos);
    std::filesystem::remove_all(dir.Path() / "bin" / "assets");
    EXPECT_NE(Resolve({}).error.find("cannot find the assets folder"), std::string::npos);
}

}  // namespace
