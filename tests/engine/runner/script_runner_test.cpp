/*
 * Runs scripts against a small world and checks how many frames a command takes, what input those
 * frames see and how a run ends. The text goes through ParseScript to a ScriptRunner, which
 * advances the world through FakeHost. InputProbe sits on the canvas and notes the input at each
 * Update, so a command's effect can be read frame by frame. The world, the probe's notes and the
 * click counts last for a whole test, across its calls of Run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/runner/script.h"
#include "engine/runner/script_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

// Ticks the world; records screenshots instead of drawing.
struct FakeHost : ScriptHost {
    explicit FakeHost(World& w) : world(w) {}
    void RunFrame() override { world.Tick(); }
    // Writes no file; the noted path shows what name the runner made, and true tells it that the
    // screenshot succeeded.
    bool SaveScreenshot(const std::string& path, std::string&) override {
        shots.push_back(path);
        return true;
    }
    World& world;
    std::vector<std::string> shots;
};

// Notes, per frame, what input the frame saw.
struct InputProbe : Component {
    // Update alone is named here; OnApplicationPause reaches the probe without a flag.
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;
    // Update fills this by position. Five bools stand in a row, so a changed order here without
    // the same change there would still compile and mix them up.
    struct FrameInput {
        int64_t frame;
        bool pointerDown, pointerUp, pointerHeld, keyDown, keyUp;
        Vector2 pointer;
        std::string text;
        float axis;
        bool paused;
    };
    std::vector<FrameInput> frames;
    std::vector<std::pair<int64_t, bool>> pauses;

    void Update() override {
        const Input& in = GetWorld().GetInput();
        frames.push_back({GetWorld().GetClock().FrameCount(), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0),
                          in.GetMouseButton(0), in.GetKeyDown(KeyCode::Escape), in.GetKeyUp(KeyCode::Escape),
                          in.MousePosition(), in.InputString(), in.GetAxis("Horizontal"),
                          GetWorld().IsApplicationPaused()});
    }
    void OnApplicationPause(bool paused) override { pauses.push_back({GetWorld().GetClock().FrameCount(), paused}); }
};

struct ScriptRunnerTest : ::testing::Test {
    TestSupport::TestWorld test;
    // Members are built in the order they are declared: test must come before this reference into
    // it, and this before the host that uses it.
    World& world = test.world;
    FakeHost host{world};
    GameObject* canvas = nullptr;
    InputProbe* probe = nullptr;
    int underClicks = 0, topClicks = 0, clippedClicks = 0;

    ScriptRunnerTest() {
        // Scripts count y from the top and the world from the bottom, so with this height a
        // script's y becomes 2000 - y.
        world.GetScreen().SetSize(1000, 2000);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        probe = &canvas->AddComponent<InputProbe>();
        // Two objects called Target at the same place; the later sibling is drawn on top.
        AddButton("Target", canvas, {100, 100, 200, 100}, &underClicks);
        AddButton("Target", canvas, {100, 100, 200, 100}, &topClicks);
        // A clipping list whose only row lies below the viewport.
        Image& view = AddImage("List", canvas, {0, 1000, 1000, 500});
        auto& scroll = view.GetGameObject().AddComponent<ScrollView>();
        Image& content = AddImage("Content", &view.GetGameObject(), {0, 0, 1000, 500});
        scroll.SetContent(&content.Rect());
        // The row covers y -300 to -200, while the viewport shows 0 to 500.
        AddButton("Clipped", &content.GetGameObject(), {0, -300, 1000, 100}, &clippedClicks);
    }

    // With the anchors and the pivot at the parent's bottom left, r is simply the rectangle in the
    // parent's coordinates, y pointing up.
    Image& AddImage(const std::string& name, GameObject* parent, Rect r) {
        GameObject& object = world.CreateObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({r.width, r.height});
        rect.SetAnchoredPosition({r.x, r.y});
        return object.AddComponent<Image>();
    }
    // The handler keeps the pointer, so the counter must live as long as the button; the fixture's
    // own fields do.
    void AddButton(const std::string& name, GameObject* parent, Rect r, int* clicks) {
        Image& image = AddImage(name, parent, r);
        auto& button = image.GetGameObject().AddComponent<Button>();
        button.OnClick().Connect(button, [clicks] { ++*clicks; });
    }

    // Each call makes a new runner, but the world goes on from where the last script left it. A
    // parse error is recorded and whatever commands were read still run.
    ScriptOutcome Run(const std::string& script) {
        auto parsed = ParseScript(script);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        return ScriptRunner(world, host, test.dataDir / "shots").Run(parsed.commands);
    }
    // The number of the last frame run. The first is 0, so after n frames from the start this is n
    // - 1.
    int64_t Frame() const { return world.GetClock().FrameCount(); }
};

TEST_F(ScriptRunnerTest, CommandsRunTheirFrameCounts) {
    struct Case {
        std::string script;
        int frames;
    };
    // Frame time 1/60 s.
    const Case cases[] = {
        {"frames 5", 5},          {"frames 0", 0},       {"wait 1", 60},          {"wait 0.5", 30},
        {"wait 0.01", 1},         {"wait 0", 0},         {"tap 10 10", 2},        {"tap Target", 2},
        {"key back", 2},          {"key q", 2},          {"drag 0 0 10 10 0.5", 31}, {"drag 0 0 10 10 0", 1},
        {"press 5 5", 0},         {"release", 0},        {"type abc", 0},         {"axis Horizontal 1", 0},
        {"background", 0},        {"foreground", 0},     {"screenshot a", 0},     {"dump " + (test.dataDir / "d.json"), 0},
    };
    // The cases share one world, hence the difference of counts. A tap or key takes one frame down
    // and one up, and a drag of 0.5 s takes 30 steps and the press. Commands with 0 frames just
    // prepare the next frame. Release follows press and foreground follows background, so neither
    // state is left on for later cases. "tap 10 10" hits no button and still succeeds, since a
    // point needs no target.
    for (const Case& c : cases) {
        int64_t before = Frame();
        ScriptOutcome outcome = Run(c.script);
        EXPECT_EQ(outcome.exitCode, 0) << c.script << ": " << outcome.reason;
        EXPECT_EQ(Frame() - before, c.frames) << c.script;
    }
}

TEST_F(ScriptRunnerTest, WaitCountsFramesOfTheFixedStep) {
    world.GetClock().SetVirtual(0.1);
    Run("wait 0.3");  // 0.3 / 0.1 is 2.9999999999999996 in floating point: still 3 frames
    EXPECT_EQ(Frame(), 2);
    Run("wait 0.25");
    // 0.25 / 0.1 is 2.5, rounded up to 3 frames: 2 + 3 = 5.
    EXPECT_EQ(Frame(), 5);
}

TEST_F(ScriptRunnerTest, TapPressesTheTopmostNamedObjectAndReleasesNextFrame) {
    ASSERT_EQ(Run("frames 1\ntap Target").exitCode, 0);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // One frame from the first command, then the press and the release.
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_TRUE(probe->frames[1].pointerDown);
    EXPECT_TRUE(probe->frames[2].pointerUp);
    // The centre of the rect, bottom-left origin.
    EXPECT_FLOAT_EQ(probe->frames[1].pointer.x, 200);
    // The rect starts at 100, 100 and is 200 by 100, so its centre is at 100 + 100 and 100 + 50.
    EXPECT_FLOAT_EQ(probe->frames[1].pointer.y, 150);
}

TEST_F(ScriptRunnerTest, TapAtAPointCountsFromTheTopLeft) {
    ASSERT_EQ(Run("tap 150 1880").exitCode, 0);  // y 1880 from the top is 120 from the bottom
    // The point 150, 120 lies within the buttons' 100 to 300 by 100 to 200.
    EXPECT_EQ(topClicks, 1);
    EXPECT_FLOAT_EQ(probe->frames[0].pointer.y, 120);
}

TEST_F(ScriptRunnerTest, TapOnNothingFailsWithOneLineReason) {
    struct Case {
        std::string script, reason;
    };
    const Case cases[] = {
        {"frames 1\ntap Nowhere", "script: line 2: nothing to tap called Nowhere"},
        {"tap Clipped", "script: line 1: nothing to tap called Clipped"},  // outside its viewport
        {"tap Canvas/Missing", "script: line 1: nothing to tap called Canvas/Missing"},
    };
    // The reason names the line of the script, counted from 1, and the failed tap ends the run
    // with exit code 1.
    for (const Case& c : cases) {
        ScriptOutcome outcome = Run(c.script);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(outcome.reason.find('\n'), std::string::npos);
    }
    EXPECT_EQ(clippedClicks, 0);
}

TEST_F(ScriptRunnerTest, TapFindsByPathSuffix) {
    // Moves the row to y 100 to 200, inside the viewport. No frame runs before the tap, which must
    // find it at its new place.
    world.Find("Clipped")->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
    // The full path also has Canvas in front; the end of it is enough.
    EXPECT_EQ(Run("tap List/Content/Clipped").exitCode, 0);
    EXPECT_EQ(clippedClicks, 1);
}

TEST_F(ScriptRunnerTest, AwaitReturnsWhenShownAndTimesOutOtherwise) {
    GameObject* target = world.Find("Clipped");
    target->SetActive(false);
    // 0.5 s is 30 frames of 1/60 s, and the wait gives up once they have run.
    ScriptOutcome outcome = Run("await Clipped 0.5");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.reason, "script: line 1: timed out after 0.5 s waiting for Clipped");
    EXPECT_EQ(Frame(), 29);  // 30 frames ran: frames 0 to 29

    // Shown at once: no frame runs.
    int64_t before = Frame();
    EXPECT_EQ(Run("await Target").exitCode, 0);
    EXPECT_EQ(Frame(), before);
}

TEST_F(ScriptRunnerTest, PressReleaseTypeAndAxisTakeEffectNextFrame) {
    // Press acts in frame 0 and is held in frame 1. Release, type and axis run no frame of their
    // own, so all three show in frame 2.
    ASSERT_EQ(Run("press 150 1850\nframes 2\nrelease\ntype Привет\naxis Horizontal 0.75\nframes 1").exitCode, 0);
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_TRUE(probe->frames[0].pointerDown);
    EXPECT_TRUE(probe->frames[1].pointerHeld);
    EXPECT_TRUE(probe->frames[2].pointerUp);
    EXPECT_EQ(probe->frames[2].text, "Привет");
    EXPECT_FLOAT_EQ(probe->frames[2].axis, 0.75f);
    // Pressed and released over the same button, which makes one click although a frame lies
    // between.
    EXPECT_EQ(topClicks, 1);
}

TEST_F(ScriptRunnerTest, KeyIsDownOneFrameAndUpTheNext) {
    ASSERT_EQ(Run("key escape").exitCode, 0);
    // The key goes up by itself in the second frame; the script needs no release for it.
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_TRUE(probe->frames[0].keyDown);
    EXPECT_FALSE(probe->frames[0].keyUp);
    EXPECT_TRUE(probe->frames[1].keyUp);
}

TEST_F(ScriptRunnerTest, DragMovesOverItsFramesAndReleasesInTheLast) {
    // From the bottom, y goes from 2000 - 2000 = 0 to 2000 - 1900 = 100.
    ASSERT_EQ(Run("drag 0 2000 100 1900 0.05").exitCode, 0);  // 3 steps + the press
    ASSERT_EQ(probe->frames.size(), 4u);
    EXPECT_TRUE(probe->frames[0].pointerDown);
    EXPECT_FLOAT_EQ(probe->frames[0].pointer.x, 0);
    // A third of the way after the first of three steps: 100 / 3.
    EXPECT_NEAR(probe->frames[1].pointer.x, 33.33f, 0.01f);
    EXPECT_NEAR(probe->frames[3].pointer.x, 100, 0.001f);
    EXPECT_NEAR(probe->frames[3].pointer.y, 100, 0.001f);
    EXPECT_FALSE(probe->frames[2].pointerUp);
    // The last frame both reaches the end point and lets go, so the release adds no frame.
    EXPECT_TRUE(probe->frames[3].pointerUp);
}

TEST_F(ScriptRunnerTest, BackgroundAndForegroundApplyBeforeTheNextFrame) {
    ASSERT_EQ(Run("frames 1\nbackground\nframes 1\nforeground\nframes 1").exitCode, 0);
    ASSERT_EQ(probe->pauses.size(), 2u);
    using Pause = std::pair<int64_t, bool>;
    // Each change belongs to the frame after the command.
    EXPECT_EQ(probe->pauses[0], Pause(1, true));
    EXPECT_EQ(probe->pauses[1], Pause(2, false));
    // Update still runs while the application is paused; otherwise frame 1 would be missing from
    // the notes.
    EXPECT_TRUE(probe->frames[1].paused);
    EXPECT_FALSE(probe->frames[2].paused);
}

TEST_F(ScriptRunnerTest, QuitStopsAtOnce) {
    ScriptOutcome outcome = Run("frames 1\nquit\nframes 10\ntap Nowhere");
    // Had the script gone on, the tap on Nowhere would have given exit code 1.
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(ScriptRunnerTest, ScreenshotsGoIntoTheFolderAndDumpsWhereAsked) {
    std::string dump = test.dataDir / "dump.json";
    ASSERT_EQ(Run("frames 1\nscreenshot first\nscreenshot sub/second\ndump " + dump).exitCode, 0);
    ASSERT_EQ(host.shots.size(), 2u);
    // The runner puts the name below its folder and adds the extension.
    EXPECT_EQ(host.shots[0], (test.dataDir.Path() / "shots" / "first.png").string());
    EXPECT_EQ(host.shots[1], (test.dataDir.Path() / "shots" / "sub" / "second.png").string());
    // The runner makes this folder itself, since the fake host writes nothing.
    EXPECT_TRUE(std::filesystem::is_directory(test.dataDir.Path() / "shots" / "sub"));
    auto json = nlohmann::json::parse(TestSupport::ReadFile(dump));
    // One frame ran before the dump, and the first frame is number 0.
    EXPECT_EQ(json["frame"], 0);

    // Unlike a screenshot, a dump does not get its missing folders made, so it fails and ends the
    // run.
    ScriptOutcome bad = Run("dump " + (test.dataDir / "no/such/folder/d.json"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.reason.find("script: line 1: cannot write dump"), std::string::npos);
}

}  // namespace
