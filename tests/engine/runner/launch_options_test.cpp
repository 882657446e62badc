/*
 * Checks the two steps from arguments to the settings of a run. ParseLaunch turns text into
 * LaunchOptions or an error, and ResolveLaunchConfig fills the gaps from a LaunchEnvironment and
 * checks files and sizes against each other. The first tests stop after parsing; those on
 * LaunchConfigTest go through both steps with its Resolve. The environment is plain data set by
 * the fixture, so display, home folder and clock seed do not depend on the machine, while the
 * assets folders are real ones in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runner/launch_config.h"
#include "tests/engine/runner/runner_command_line.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::LaunchEnvironment;
using Engine::LaunchOptions;
using Engine::ResolveLaunchConfig;
using RunnerTestSupport::ParseLaunch;

TEST(LaunchOptionsTest, ReadsEveryOption) {
    auto result = ParseLaunch({"--headless", "--script", "s.txt", "--scene", "level", "--screenshots", "shots", "--log",
                               "l.jsonl", "--data-dir", "d", "--assets", "as", "--app-id", "org.example", "--seed",
                               "42", "--fixed-dt", "0.1", "--size", "720x1600", "--safe-area", "0,0,720,1520", "-h"});
    ASSERT_TRUE(result.Ok()) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    // -h just sets a flag: the parse still succeeds and the other options keep their values.
    EXPECT_TRUE(o.help);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.scene, "level");
    EXPECT_EQ(o.screenshotsDir, "shots");
    EXPECT_EQ(o.logPath, "l.jsonl");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "as");
    EXPECT_EQ(o.appId, "org.example");
    EXPECT_EQ(o.seed, 42u);
    // fixedDt and safeArea are optionals, so they may be followed here because both options were
    // given.
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.1);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1600);
    EXPECT_EQ(*o.safeArea, (Engine::Rect{0, 0, 720, 1520}));
}

// The scenes come from the registry: the first is the default, and the
// usage and the refusal list them in registration order.
TEST(LaunchOptionsTest, ScenesAreTheRegisteredOnes) {
    EXPECT_EQ(ParseLaunch({}).options.scene, "menu");
    Engine::SceneRegistry scenes;
    scenes.Register("b", {});
    scenes.Register("a", {}, "a note");
    scenes.Register("c", {});
    scenes.Register("b", {});  // replaced in its place
    Engine::LaunchOptions options;
    Engine::CommandLine commandLine("usage: x");
    Engine::AddLaunchOptions(commandLine, options, scenes);
    // The default is set as soon as the options are added, before any Parse, so the registry must
    // be filled first.
    EXPECT_EQ(options.scene, "b");
    // The usage shows notes and a serial comma; the refusal below has neither.
    EXPECT_NE(commandLine.Usage().find("  --scene NAME             b (default), a (a note), or c\n"), std::string::npos)
        << commandLine.Usage();
    EXPECT_EQ(commandLine.Parse({"--scene", "menu"}), "unknown scene 'menu' (b, a or c)");
}

TEST(LaunchOptionsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    // "0x100" is a width of 0 and a height of 100, not a hexadecimal number. "nan" does read as a
    // number, but its comparisons are false, so a test for "zero or less" alone would let it
    // through.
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
        {{"--scene", "arena"}, "unknown scene 'arena' (menu, level or demo)"},
        {{"--locale", "en"}, "unknown option '--locale'"},  // the application's, not the runner's
    };
    for (const Case& c : cases) {
        auto result = ParseLaunch(c.args);
        EXPECT_FALSE(result.Ok()) << c.args[0];
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}

// The environment starts without a display and without an XDG data folder; a test that wants them
// sets env before it calls Resolve.
struct LaunchConfigTest : ::testing::Test {
    TestSupport::TempDir dir;
    LaunchEnvironment env;

    LaunchConfigTest() {
        std::filesystem::create_directories(dir.Path() / "bin" / "assets");
        env.executableDir = (dir.Path() / "bin").string();
        env.home = "/home/someone";
        // Differs from the fixed seed 1, so a result shows which of the two was used.
        env.clockSeed = 777;
    }
    // For arguments that parse: an error in the result then comes from resolving, not from reading
    // the options.
    Engine::LaunchConfigResult Resolve(const std::vector<std::string>& args) {
        auto parsed = ParseLaunch(args);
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
    // The built-in tour gets a fixed seed, so that it repeats; a script run takes the clock's,
    // even when headless.
    EXPECT_EQ(c.seed, 1u);
    ASSERT_TRUE(c.fixedDt);
    EXPECT_DOUBLE_EQ(*c.fixedDt, 1.0 / 60.0);
    EXPECT_EQ(c.width, 1080);
    EXPECT_EQ(c.height, 2400);
    // Without --safe-area the whole screen is safe.
    EXPECT_EQ(c.safeArea, (Engine::Rect{0, 0, 1080, 2400}));
    EXPECT_EQ(c.assetsDir, (dir.Path() / "bin" / "assets").string());
    EXPECT_EQ(c.packageDir, (dir.Path() / "bin" / "assets" / "package").string());
    // Without an XDG data folder the data goes below home, in a folder named by the default app
    // id.
    EXPECT_EQ(c.dataDir, "/home/someone/.local/share/com.addoncatalogue.app");
}

TEST_F(LaunchConfigTest, WindowRunUsesClockSeedAndRealTime) {
    env.hasDisplay = true;
    env.xdgDataHome = "/xdg";
    auto result = Resolve({"--app-id", "org.example"});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_FALSE(result.config.headless);
    EXPECT_FALSE(result.config.builtInTour);
    EXPECT_EQ(result.config.seed, 777u);
    // An empty fixedDt lets the frames follow real time.
    EXPECT_FALSE(result.config.fixedDt);
    // The XDG folder takes the place of home's .local/share, and the app id is added to it.
    EXPECT_EQ(result.config.dataDir, "/xdg/org.example");
}

TEST_F(LaunchConfigTest, ScriptRunWithoutSeedTakesTheClock) {
    // The script must exist, since resolving refuses one it cannot read.
    TestSupport::WriteFile(dir / "s.txt", "frames 1\n");
    auto result = Resolve({"--script", dir / "s.txt"});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_FALSE(result.config.builtInTour);
    EXPECT_EQ(result.config.seed, 777u);
    // There is still no display, so the run is headless and keeps a fixed step.
    EXPECT_TRUE(result.config.fixedDt);
}

TEST_F(LaunchConfigTest, FindsInstalledAssets) {
    // With nothing beside the executable, the search goes from bin to its sibling share.
    std::filesystem::remove_all(dir.Path() / "bin" / "assets");
    std::filesystem::create_directories(dir.Path() / "share" / "addon-catalogue" / "assets");
    auto result = Resolve({});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.config.assetsDir, (dir.Path() / "share" / "addon-catalogue" / "assets").string());
}

TEST_F(LaunchConfigTest, RefusesWhatCannotBeUsed) {
    EXPECT_NE(Resolve({"--script", dir / "missing.txt"}).error.find("cannot read the script"), std::string::npos);
    EXPECT_NE(Resolve({"--assets", dir / "nowhere"}).error.find("cannot read the assets folder"), std::string::npos);
    // 201 is one more than the height of 200. Each option is good alone, so this shows up when
    // they are resolved together.
    EXPECT_NE(Resolve({"--size", "100x200", "--safe-area", "0,0,100,201"}).error.find("inside"), std::string::npos);
    // Removed last, so that the cases above cannot fail for want of this folder.
    std::filesystem::remove_all(dir.Path() / "bin" / "assets");
    EXPECT_NE(Resolve({}).error.find("cannot find the assets folder"), std::string::npos);
}

}  // namespace
