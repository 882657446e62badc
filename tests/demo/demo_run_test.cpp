/*
 * Runs the whole application on the demonstration scene with a script of taps, drags and keys,
 * then checks what the run leaves behind: exit code, log entries, screenshots and a JSON dump of
 * the scene. RunDemo starts each run, and the small lookup helpers pick objects, components and
 * rectangles out of the dump. A failed lookup is recorded as a test failure and handed on as null
 * or an empty value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/app_runner.h"

namespace {

using nlohmann::json;
using TestSupport::AppRun;
using TestSupport::AppRunOptions;

// The demonstration scene, reached with --scene demo.
AppRun RunDemo(AppRunOptions options) {
    // The options are taken by value, so the caller's copy stays unchanged and can serve for a
    // second run. The scene arguments go in front of those the test passes.
    options.arguments.insert(options.arguments.begin(), {"--scene", "demo"});
    return TestSupport::RunApp(options);
}

// The result points into the dump, which must outlive it. A missing path records a failure and
// gives null, which ComponentOf and RectOf accept.
const json* ObjectAt(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    ADD_FAILURE() << "no object " << path;
    return nullptr;
}

// Returns a copy of the first component of the type. If there is none, or the object is null, a
// failure is recorded and an empty object returned, so that a comparison by key then meets a null
// value.
json ComponentOf(const json* object, const std::string& type) {
    if (object)
        for (const json& c : (*object)["components"])
            if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type;
    return json::object();
}

// The four numbers are x, y, width and height. A null object gives an empty vector, which equals
// no expected rectangle.
std::vector<float> RectOf(const json* object) {
    return object ? (*object)["rect"].get<std::vector<float>>() : std::vector<float>{};
}

// Taps, a drag of the list, a key, screenshots and a dump of the demonstration scene.
TEST(DemoRunTest, TapsDragKeyScreenshotsAndDump) {
    AppRun run = RunDemo({.script = "frames 10\n"
                                   "tap DemoButton\n"
                                   "tap DemoButton\n"
                                   "screenshot tapped\n"
                                   "drag 540 2200 540 1600 0.5\n"  // 31 frames
                                   "frames 60\n"
                                   "tap Row10\n"
                                   "key back\n"
                                   "tap BlockerToggleButton\n"
                                   "tap DemoButton\n"  // lands on the blocker
                                   "screenshot blocked\n"
                                   "tap HideBlockerButton\n"
                                   "dump state.json\n"});
    // Stops here on a failed run, before the dump it should have written is parsed.
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.HasScreenshot("tapped"));
    EXPECT_TRUE(run.HasScreenshot("blocked"));
    EXPECT_EQ(run.CountLog("Demo button tapped: "), 2);
    // Row names count from 0 and labels from 1, so tapping Row10 chooses Item 11.
    EXPECT_EQ(run.CountLog("Demo row chosen: Item 11"), 1);
    EXPECT_EQ(run.CountLog("Demo key: back"), 1);
    EXPECT_EQ(run.CountLog("Demo input blocker shown"), 1);
    EXPECT_EQ(run.CountLog("Demo input blocker hidden"), 1);
    // The one picture the demo does not ship, logged once at the first drawing.
    EXPECT_EQ(run.CountLog("Picture not found: "), 1);

    json dump = json::parse(run.ReadOutput("state.json"));
    // 10 + 2 + 2 + 31 + 60 + 2 + 2 + 2 + 2 + 2 frames ran: the last is frame 114.
    EXPECT_EQ(dump["frame"], 114);
    // A frame carries the time at its start and frame 0 starts at 0, so frame 114 is at 114 / 60 =
    // 1.9 s. Screenshots and the dump add no frames to the sum above.
    EXPECT_NEAR(dump["time"].get<double>(), 114 / 60.0, 1e-9);
    EXPECT_NEAR(dump["gameTime"].get<double>(), 114 / 60.0, 1e-6);
    EXPECT_EQ(dump["timeScale"], 1.0);

    const json* canvas = ObjectAt(dump, "DemoCanvas");
    EXPECT_EQ(RectOf(canvas), (std::vector<float>{0, 0, 1080, 2400}));
    EXPECT_EQ(ComponentOf(canvas, "Canvas")["type"], "Canvas");
    EXPECT_EQ(ComponentOf(canvas, "DemoController")["type"], "DemoController");

    const json* button = ObjectAt(dump, "DemoCanvas/DemoButton");
    EXPECT_EQ(RectOf(button), (std::vector<float>{240, 760, 600, 140}));
    EXPECT_EQ(ComponentOf(button, "Button")["interactable"], true);
    EXPECT_EQ(ComponentOf(ObjectAt(dump, "DemoCanvas/DemoButton/Text"), "Text")["text"], "Tap me · Нажми");
    EXPECT_EQ(ComponentOf(ObjectAt(dump, "DemoCanvas/ClickCountText"), "Text")["text"], "Taps: 2");
    EXPECT_EQ(ComponentOf(ObjectAt(dump, "DemoCanvas/LastKeyText"), "Text")["text"], "Last key: back");
    EXPECT_EQ(ComponentOf(ObjectAt(dump, "DemoCanvas/SelectedText"), "Text")["text"], "Selected: Item 11");
    EXPECT_EQ(ComponentOf(ObjectAt(dump, "DemoCanvas/RussianText"), "Text")["text"], "Привет! Это демонстрация движка.");

    json fill = ComponentOf(ObjectAt(dump, "DemoCanvas/FillBar/FillBarFill"), "Image");
    // The bar also advances in frame 0, so it has one step more than the frame number: 115 / 60 /
    // 4 is about 0.479.
    EXPECT_NEAR(fill["fill"].get<double>(), 115 / 60.0 / 4.0, 1e-3);  // 115 frames of 1/60 s over 4 s
    EXPECT_EQ(fill["color"].size(), 4u);
    EXPECT_EQ(ComponentOf(ObjectAt(dump, "DemoCanvas/FadedGroup/BadgePicture"), "Image")["sprite"], "pictures/demo/badge");
    json faded = ComponentOf(ObjectAt(dump, "DemoCanvas/FadedGroup"), "CanvasGroup");
    EXPECT_EQ(faded["alpha"], 0.5);
    EXPECT_EQ(faded["blocksInput"], true);

    const json* blocker = ObjectAt(dump, "DemoCanvas/InputBlocker");
    EXPECT_EQ((*blocker)["active"], false);
    EXPECT_EQ((*blocker)["visible"], false);
    // The button keeps its own active flag when its parent is hidden; only its visibility follows
    // the parent.
    EXPECT_EQ((*ObjectAt(dump, "DemoCanvas/InputBlocker/HideBlockerButton"))["active"], true);
    EXPECT_EQ((*ObjectAt(dump, "DemoCanvas/InputBlocker/HideBlockerButton"))["visible"], false);

    // The list moved up by the drag; its viewport stayed.
    std::vector<float> list = RectOf(ObjectAt(dump, "DemoCanvas/DemoList"));
    EXPECT_EQ(list, (std::vector<float>{60, 1300, 960, 1000}));
    std::vector<float> content = RectOf(ObjectAt(dump, "DemoCanvas/DemoList/Content"));
    // The drag covers 600 units, from 2200 up to 1600. The content's top must then lie above 900,
    // more than 400 over the viewport's top at 1300, which leaves some slack in how the drag is
    // followed.
    EXPECT_LT(content[1], 1300 - 400);
    EXPECT_GT(content[3], 1000);  // taller than the view
}

// Both runs get equal options, and their dumps and logs are compared as whole texts, so a single
// differing value or line fails the test.
TEST(DemoRunTest, SameSeedAndScriptGiveTheSameDumpsAndLogs) {
    AppRunOptions options{.script = "frames 5\ntap DemoButton\ndrag 540 2200 540 1800 0.3\nwait 0.5\n"
                                    "tap Row12\nkey q\nbackground\nframes 3\nforeground\nframes 3\ndump a.json\n"};
    AppRun first = RunDemo(options);
    AppRun second = RunDemo(options);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    // Keeps two empty outputs from passing as equal.
    EXPECT_FALSE(first.ReadOutput("a.json").empty());
    EXPECT_EQ(first.ReadOutput("a.json"), second.ReadOutput("a.json"));
    EXPECT_EQ(first.ReadOutput("log.jsonl"), second.ReadOutput("log.jsonl"));
    EXPECT_EQ(first.CountLog("Demo application paused"), 1);
    EXPECT_EQ(first.CountLog("Demo application resumed"), 1);
}

TEST(DemoRunTest, BackgroundAndForegroundReachTheScene) {
    AppRun run = RunDemo({.script = "frames 2\nbackground\nframes 1\nforeground\nframes 1\n"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> signature = run.LogSignature();
    // Each signature line starts with the frame number. The first two frames are 0 and 1, so the
    // pause falls in frame 2; one more frame runs, and the resume falls in frame 3.
    EXPECT_NE(std::find(signature.begin(), signature.end(), "2 info Demo application paused"), signature.end());
    EXPECT_NE(std::find(signature.begin(), signature.end(), "3 info Demo application resumed"), signature.end());
}

TEST(DemoRunTest, OpeningAnAddressHeadlessOnlyLogsIt) {
    AppRun run = RunDemo({.script = "frames 1\ntap StoreLinkButton\n", .arguments = {"--app-id", "org.example.test"}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The id given by --app-id reappears at the end of the logged address.
    EXPECT_EQ(run.CountLog("Open URL: https://play.google.com/store/apps/details?id=org.example.test"), 1);
}

TEST(DemoRunTest, BuiltInTourRunsWithoutAScript) {
    // With neither script nor seed passed, the scene plays its own tour, which takes the six
    // screenshots below and ends the run by itself with exit code 0.
    AppRun run = RunDemo({.passScript = false, .passSeed = false});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* name : {"tour_01_start", "tour_02_tapped", "tour_03_scrolled", "tour_04_selected",
                             "tour_05_blocked", "tour_06_end"})
        EXPECT_TRUE(run.HasScreenshot(name)) << name;
    EXPECT_EQ(run.CountLog("Demo button tapped: "), 2);  // the tap on the blocker does not count
}

TEST(DemoRunTest, ScreenSizeSafeAreaAndFrameTimeOptions) {
    AppRun run = RunDemo({.script = "wait 1\ndump d.json\n",
                         .arguments = {"--size", "720x1600", "--safe-area", "0,0,720,1500", "--fixed-dt", "0.1"}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    json dump = json::parse(run.ReadOutput("d.json"));
    EXPECT_EQ(dump["frame"], 9);  // 10 frames of 0.1 s
    // Ten frames are numbered 0 to 9, so the last one starts at 9 * 0.1 = 0.9 s.
    EXPECT_NEAR(dump["time"].get<double>(), 0.9, 1e-9);
    // The canvas covers the full 720 by 1600 screen; the safe area, 100 units shorter, does not
    // shrink it.
    EXPECT_EQ(RectOf(ObjectAt(dump, "DemoCanvas")), (std::vector<float>{0, 0, 720, 1600}));
}

TEST(DemoRunTest, LogGoesToTheFileOrElseToStderr) {
    AppRun toFile = RunDemo({.script = "frames 1\ntap DemoButton\n"});
    ASSERT_EQ(toFile.exitCode, 0);
    // The tap must be the only thing logged, and the entry must exist before it is read below.
    ASSERT_EQ(toFile.log.size(), 1u);
    EXPECT_EQ(toFile.log[0].frame, 2);  // frame 0, then the press in 1 and the release (the click) in 2
    EXPECT_NEAR(toFile.log[0].time, 2 / 60.0, 1e-9);
    EXPECT_EQ(toFile.log[0].level, "info");
    EXPECT_EQ(toFile.log[0].message, "Demo button tapped: 1");
    EXPECT_EQ(toFile.stderrText.find("Demo button tapped"), std::string::npos);

    AppRun toStderr = RunDemo({.script = "frames 1\ntap DemoButton\n", .passLog = false});
    ASSERT_EQ(toStderr.exitCode, 0);
    // Without a log file the same message goes to stderr, with its level in front.
    EXPECT_NE(toStderr.stderrText.find("info: Demo button tapped: 1\n"), std::string::npos) << toStderr.stderrText;
}

}  // namespace
