/*
 * Checks how the application's command line is read, without starting the application. Parse takes
 * a list of arguments and answers with an error text, empty on success; the values then come from
 * Options for the application's part and from Launch for the runner's part. Defaults are a
 * separate step: ResolveAppOptions takes the given options and the runner's settings and fills in
 * what was left out. The parsers here share one scene registry, built on first use.
 */
#include <gtest/gtest.h>

#include "app/app_command_line.h"
#include "app/app_options.h"
#include "app/scenes.h"
#include "engine/runner/launch_config.h"
#include "engine/runner/scene_registry.h"

namespace {

using App::AppCommandLine;

// The executable's scenes, as main registers them.
const Engine::SceneRegistry& Scenes() {
    // Declared before the registry, so it is built first and destroyed last: a reference to these
    // options kept by the registry could not dangle.
    static const App::AppOptions unused;
    static const Engine::SceneRegistry scenes = [] {
        Engine::SceneRegistry registry;
        App::RegisterScenes(registry, unused);
        return registry;
    }();
    return scenes;
}

TEST(AppCommandLineTest, ReadsTheOptionsOfBothParts) {
    AppCommandLine commandLine(Scenes());
    // One list mixes both parts: --seed and --scene end up in Launch, the others in Options. The
    // empty string means that nothing was refused.
    ASSERT_EQ(commandLine.Parse({"--analytics", "a.jsonl", "--seed", "42", "--ads-sandbox", "sb.json", "--game-handler",
                                 "none", "--scene", "arena", "--locale", "ru", "--package-url",
                                 "https://cdn.example.org/package/", "--catalogue-url", "http://127.0.0.1:8000/c"}),
              "");
    const App::AppOptions& o = commandLine.Options();
    EXPECT_EQ(o.analyticsPath, "a.jsonl");
    EXPECT_EQ(o.adsSandboxPath, "sb.json");
    EXPECT_EQ(o.gameHandler, "none");
    EXPECT_EQ(o.locale, "ru");
    EXPECT_EQ(o.packageUrl, "https://cdn.example.org/package/");
    EXPECT_EQ(o.catalogueUrl, "http://127.0.0.1:8000/c");
    EXPECT_EQ(commandLine.Launch().seed, 42u);
    EXPECT_EQ(commandLine.Launch().scene, "arena");
}

TEST(AppCommandLineTest, RefusesBadApplicationOptions) {
    struct Case {
        std::vector<std::string> args;
        // The expected start of the message, not always the whole of it. The first row for each
        // address option spells the message out, and the later rows repeat only its beginning.
        std::string error;
    };
    const Case cases[] = {
        {{"--locale", "de"}, "unknown locale 'de' (en or ru)"},
        {{"--locale"}, "option --locale needs a value"},
        {{"--analytics", ""}, "option --analytics needs a value"},
        {{"--scene", "menu"}, "unknown scene 'menu' (catalogue, arena or demo)"},
        {{"--package-url", "/srv/package"}, "--package-url needs an http or https address without a query, not '/srv/package'"},
        {{"--package-url", "ftp://host/package"}, "--package-url needs"},
        {{"--package-url", "http://"}, "--package-url needs"},
        {{"--package-url", "http://host/p?x=1"}, "--package-url needs"},
        {{"--package-url", "http://host/p#top"}, "--package-url needs"},
        {{"--catalogue-url", "catalogue/"}, "--catalogue-url needs an http or https address without a query, not 'catalogue/'"},
        {{"--catalogue-url", "https://host/c?v=2"}, "--catalogue-url needs"},
    };
    for (const Case& c : cases) {
        // A new parser for each row, so that nothing read in one case can carry over into the
        // next.
        AppCommandLine commandLine(Scenes());
        std::string error = commandLine.Parse(c.args);
        // With position 0, rfind can match only at the very start: it gives 0 when the message
        // begins with the expected text and npos otherwise. An empty message, meaning the
        // arguments were accepted, therefore fails too.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.args[0] << ": " << error;
    }
}

// One usage text: the runner's options, then the application's.
TEST(AppCommandLineTest, UsageListsBothParts) {
    // The whole text is compared, so a new option, a changed order or a different column width has
    // to be repeated here. Usage needs no Parse before it.
    EXPECT_EQ(AppCommandLine(Scenes()).Usage(),
              "usage: addon-catalogue [options]\n"
              "  --headless               no window: offscreen drawing, dummy audio\n"
              "  --script FILE            run the commands of FILE, then quit\n"
              "  --scene NAME             catalogue (default), arena, or demo (the engine's demonstration)\n"
              "  --screenshots DIR        where screenshots go (default ./screenshots)\n"
              "  --log FILE               the debug log as JSON lines\n"
              "  --data-dir DIR           the persistent data folder\n"
              "  --assets DIR             the assets folder\n"
              "  --app-id ID              the application identifier\n"
              "  --seed N                 seed of every random draw\n"
              "  --fixed-dt S             virtual clock with frames of S seconds\n"
              "  --size WxH               screen size in pixels\n"
              "  --safe-area X,Y,W,H      safe area in pixels, origin bottom-left\n"
              "  --analytics FILE         the analytics records as JSON lines\n"
              "  --ads-sandbox FILE       how the sandbox ad networks behave\n"
              "  --game-handler PROGRAM   program that opens a handed-off file, or none\n"
              "  --locale CODE            en or ru\n"
              "  --package-url URL        read add-on files from this http or https address\n"
              "  --catalogue-url URL      fetch the catalogue (URL/addons.json) from this http or https address\n");
}

TEST(AppCommandLineTest, DefaultsFollowTheRunnersSettings) {
    Engine::LaunchConfig tour;
    tour.builtInTour = true;
    tour.dataDir = "/data";
    tour.assetsDir = "/assets";
    // With nothing given, the analytics path comes from the data folder (/data gives
    // /data/analytics.jsonl) and the sandbox path from the assets folder.
    App::AppOptions resolved = App::ResolveAppOptions({}, tour);
    EXPECT_EQ(resolved.analyticsPath, "/data/analytics.jsonl");
    EXPECT_EQ(resolved.adsSandboxPath, "/assets/tour/ads_sandbox.json");

    // Values that were given win over the defaults, even in the tour.
    App::AppOptions given;
    given.analyticsPath = "a.jsonl";
    given.adsSandboxPath = "sb.json";
    resolved = App::ResolveAppOptions(given, tour);
    EXPECT_EQ(resolved.analyticsPath, "a.jsonl");
    EXPECT_EQ(resolved.adsSandboxPath, "sb.json");

    // A copy that differs from the tour in the flag alone, so the missing sandbox path can only
    // come from that flag.
    Engine::LaunchConfig script = tour;
    script.builtInTour = false;
    EXPECT_FALSE(App::ResolveAppOptions({}, script).adsSandboxPath) << "only the tour brings its own sandbox";
}

}  // namespace
