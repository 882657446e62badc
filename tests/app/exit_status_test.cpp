/*
 * Pins down the app's exit codes and where its messages go, using the demo scene: 0 for a normal
 * end, 1 for a script that fails, 2 for bad options. Each test launches the app through RunDemo
 * and reads the exit code along with stderr, stdout, screenshots or the log.
 */
#include <gtest/gtest.h>

#include "tests/support/app_runner.h"

namespace {

using TestSupport::AppRun;
using TestSupport::AppRunOptions;

// Runs the engine's demonstration scene.
AppRun RunDemo(AppRunOptions options) {
    // Goes in front, so a case's own arguments, such as a second "--scene", come after it. The
    // options are a copy, so the caller's stay unchanged.
    options.arguments.insert(options.arguments.begin(), {"--scene", "demo"});
    return TestSupport::RunApp(options);
}

// Failed commands: exit 1, the reason the last line on stderr.
TEST(ExitStatusTest, ScriptErrorsExitOneWithTheReasonLast) {
    struct Case {
        std::string script;
        std::string reason;
        int framesRun;  // frames before the failure (from the log's last line), -1: none checked
    };
    const Case cases[] = {
        {"frames 2\nfly away\n", "script: line 2: unknown command 'fly'", -1},
        {"frames 2\ntap NoSuchButton\n", "script: line 2: nothing to tap called NoSuchButton", -1},
        // The blocker starts hidden: its button is not on screen.
        {"tap HideBlockerButton\n", "script: line 1: nothing to tap called HideBlockerButton", -1},
        {"await HideBlockerButton 0.5\n", "script: line 1: timed out after 0.5 s waiting for HideBlockerButton", -1},
        {"key f13\n", "script: line 1: unknown key 'f13'", -1},
    };
    for (const Case& c : cases) {
        AppRun run = RunDemo({.script = c.script});
        EXPECT_EQ(run.exitCode, 1) << c.script << run.stderrText;
        EXPECT_EQ(run.LastStderrLine(), c.reason) << c.script;
    }
}

TEST(ExitStatusTest, UnknownCommandStopsBeforeAnyFrame) {
    AppRun run = RunDemo({.script = "tap DemoButton\nscreenshot x\njump\n"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.HasScreenshot("x"));
    EXPECT_EQ(run.CountLog("Demo button tapped"), 0);
}

TEST(ExitStatusTest, QuitEndsTheRunAtOnce) {
    // Tapping a missing button would exit with 1, so a clean 0 proves that the line after quit was
    // not carried out.
    AppRun run = RunDemo({.script = "frames 1\nquit\ntap NoSuchButton\n"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.stderrText.empty()) << run.stderrText;
}

// Bad options: exit 2 with usage on stderr.
TEST(ExitStatusTest, BadOptionsExitTwoWithUsage) {
    // The script passed with these is valid, so exit code 2 can only come from the options. Every
    // row needs at least one entry, because the failure messages read the first.
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},
        {"--seed", "many"},
        {"--size", "12"},
        {"--locale", "fr"},
        {"--scene", "nowhere"},
        {"--fixed-dt", "-1"},
        {"--safe-area", "0,0,2000,100"},
        {"--assets", "/no/such/assets/folder"},
        {"--script", "/no/such/script.txt"},
    };
    for (const auto& args : cases) {
        AppRun run = RunDemo({.script = "frames 1\n", .arguments = args});
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << run.stderrText;
        EXPECT_NE(run.stderrText.find("usage: addon-catalogue"), std::string::npos) << args[0];
    }
}

TEST(ExitStatusTest, HelpPrintsUsage) {
    // Asked-for help goes to stdout with exit 0, unlike the usage text printed on stderr for a bad
    // option.
    AppRun run = RunDemo({.arguments = {"--help"}, .passScript = false});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.stdoutText.find("--ads-sandbox FILE"), std::string::npos);
}

}  // namespace
