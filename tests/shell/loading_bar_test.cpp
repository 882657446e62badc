/*
 * Runs the loading bar frame by frame against a simulated clock and checks its label, timing and
 * completion. A run draws a duration, a pause position and a pause length from its own named
 * random stream, and the tests repeat those draws to know what to expect. Later tests stop the
 * clock, destroy objects before or during a run, and start overlapping runs. Expected draws must
 * be computed from the world's seed for a stream the bar has not used yet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/tasks/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/loading_bar.h"
#include "tests/support/test_world.h"

namespace {

// The draws a run makes, from a copy of the run's stream.
struct Draws {
    float duration;
    int delayPercent;
    float delayTime;
};

// Repeats the bar's draws with the same seed and stream name. The order of duration, percent and
// pause length must match the run, because each draw advances the stream. The duration is drawn
// even when both limits are equal.
Draws ExpectedDraws(uint64_t seed, float minDuration, float maxDuration) {
    Engine::RandomSource source(seed);
    auto& stream = source.Stream("loading bar");
    Draws d;
    d.duration = stream.Range(minDuration, maxDuration);
    d.delayPercent = stream.Range(25, 90);
    d.delayTime = stream.Range(0.3f, 0.75f);
    return d;
}

class LoadingBarTest : public ::testing::Test {
protected:
    // The label hangs under the canvas and not under the bar, while both progress pictures are
    // children of the bar. The bar component comes last because it receives all three.
    void SetUp() override {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Of(canvas);
        barObject = &world.CreateObject("LoadingBar", &canvas);
        Engine::RectTransform::Of(*barObject);
        auto& fillObject = world.CreateObject("LoadingProgressBar", barObject);
        fill = &fillObject.AddComponent<Engine::Image>();
        fill->SetType(Engine::Image::Type::Filled);
        full = &world.CreateObject("FullLoadedProgressBar", barObject);
        Engine::RectTransform::Of(*full);
        text = &world.CreateObject("LoadPercentText", &canvas).AddComponent<Engine::Text>();
        bar = &barObject->AddComponent<LoadingBar>(fill, full, text);
        world.Tick();
    }

    // Runs frames until the run's callback, recording the label after each frame.
    int RunToEnd(bool& done, int limit = 600) {
        int frames = 0;
        // The frame limit ends the loop when the callback never comes, so callers have to check
        // the flag or the final state afterwards. At 60 frames a second, 600 frames are 10
        // seconds.
        while (!done && frames < limit) {
            world.Tick();
            ++frames;
            labels.push_back(text->GetText());
        }
        return frames;
    }

    TestSupport::TestWorld env;
    Engine::World& world = env.world;
    Engine::GameObject* barObject = nullptr;
    Engine::Image* fill = nullptr;
    Engine::GameObject* full = nullptr;
    Engine::Text* text = nullptr;
    LoadingBar* bar = nullptr;
    std::vector<std::string> labels;
};

TEST_F(LoadingBarTest, FillsForItsDurationWithOnePauseAtTheDrawnPercentAndEndsAtHundred) {
    bar->SetDurations(1.5f, 1.5f);
    const Draws d = ExpectedDraws(world.Random().Seed(), 1.5f, 1.5f);
    bool done = false;
    int calls = 0;
    const double start = world.GetClock().GameTime();
    auto task = bar->StartLoading([&] {
        ++calls;
        done = true;
        // The finished state is shown before the callback runs.
        EXPECT_EQ(text->GetText(), "100%");
        EXPECT_TRUE(full->ActiveSelf());
    });
    // The first pass runs inside the call.
    EXPECT_FALSE(full->ActiveSelf());
    EXPECT_EQ(text->GetText(), "1%");
    EXPECT_GT(fill->FillAmount(), 0);

    RunToEnd(done);
    ASSERT_TRUE(done);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(task.IsCompleted());
    const double elapsed = world.GetClock().GameTime() - start;
    // The pause comes on top of the fill time. A drawn pause of 0.5 seconds makes a run of 2.0
    // seconds, and the tolerance is two and a half frames.
    EXPECT_NEAR(elapsed, d.duration + d.delayTime, 2.5 / 60);

    // Whole percentages with a percent sign, never decreasing, never above 100.
    int previous = -1, stalls = 0, longestStall = 0, run = 0, stallStartsAt = -1;
    // Finds pauses by counting repeated labels. The sequence 40, 41, 41, 41, 42 gives one stall
    // that starts at 41 with a length of 2, because the first 41 is a change and not a repeat.
    for (const std::string& label : labels) {
        ASSERT_FALSE(label.empty());
        ASSERT_EQ(label.back(), '%') << label;
        const std::string digits = label.substr(0, label.size() - 1);
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << label;
        int value = std::stoi(digits);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 100);
        if (value == previous && value < 100) {  // the finished state repeats 100%
            if (run++ == 0) {
                ++stalls;
                stallStartsAt = value;
            }
            longestStall = std::max(longestStall, run);
        } else {
            run = 0;
        }
        previous = value;
    }
    EXPECT_EQ(labels.back(), "100%");
    // At 1.1 % a frame the label changes every frame, except during the one pause.
    EXPECT_EQ(stalls, 1);
    // The pause in frames is its length times 60, so 0.5 seconds should show about 30 repeats.
    EXPECT_NEAR(longestStall, d.delayTime * 60, 2);
    EXPECT_LT(stallStartsAt, d.delayPercent) << "the label keeps its value from before the pause";
    // With a drawn percent of 60, the label must stand at 58 or 59 during the pause.
    EXPECT_GE(stallStartsAt, d.delayPercent - 2);
}

TEST_F(LoadingBarTest, DurationIsDrawnBetweenTheLimitsFromItsOwnStream) {
    // Another consumer's draws do not shift the bar's.
    world.Random().Stream("ad chance").Value();
    // SetDurations is not called here, so the bar's own limits must be 1.5 and 2.0 for these draws
    // to match.
    const Draws d = ExpectedDraws(world.Random().Seed(), 1.5f, 2.0f);
    EXPECT_GE(d.duration, 1.5f);
    EXPECT_LE(d.duration, 2.0f);
    bool done = false;
    const double start = world.GetClock().GameTime();
    bar->StartLoading([&] { done = true; }).Forget();
    RunToEnd(done);
    EXPECT_NEAR(world.GetClock().GameTime() - start, d.duration + d.delayTime, 2.5 / 60);
}

TEST_F(LoadingBarTest, TimeScaleZeroFreezesFillAndPause) {
    bool done = false;
    bar->StartLoading([&] { done = true; }).Forget();
    // 20 frames are a third of a second, well short of the shortest fill of 1.5 seconds, so the
    // run is still under way when time stops. The 300 frames that follow would be enough to finish
    // it at normal speed.
    world.Tick(20);
    const std::string label = text->GetText();
    const float amount = fill->FillAmount();
    world.GetClock().SetTimeScale(0);
    world.Tick(300);
    EXPECT_FALSE(done);
    EXPECT_EQ(text->GetText(), label);
    EXPECT_FLOAT_EQ(fill->FillAmount(), amount);
    world.GetClock().SetTimeScale(1);
    RunToEnd(done);
    EXPECT_TRUE(done);
}

// The coroutine keeps references across its suspension, so the caller's objects have to live until
// it completes. It records the label and the full bar at the moment it resumes.
Engine::Task<> AwaitBar(LoadingBar& bar, Engine::Text& text, Engine::GameObject& full, std::vector<std::string>& seen) {
    co_await bar.StartLoading();
    seen.push_back(text.GetText());
    seen.push_back(full.ActiveSelf() ? "full" : "not full");
}

TEST_F(LoadingBarTest, AwaitingWithoutCallbackResumesAfterTheFinishedState) {
    std::vector<std::string> seen;
    auto task = AwaitBar(*bar, *text, *full, seen);
    // The longest run takes 2.0 seconds plus a pause of 0.75, about 165 frames, so 200 are enough.
    world.Tick(200);
    ASSERT_TRUE(task.IsCompleted());
    // Result throws when the task has failed, which would end the test here.
    task.Result();
    EXPECT_EQ(seen, (std::vector<std::string>{"100%", "full"}));
}

Engine::Task<> AwaitBarThenNote(LoadingBar& bar, bool& resumed) {
    co_await bar.StartLoading();
    resumed = true;
}

TEST_F(LoadingBarTest, ObjectsDestroyedMidRunAreLeftAloneAndTheTaskStillCompletes) {
    Engine::LogCapture log;
    bool resumed = false;
    auto task = AwaitBarThenNote(*bar, resumed);
    // Half a second into the run, before any possible end of it.
    world.Tick(30);
    // The page goes: the bar, its pictures and its label are destroyed.
    world.Destroy(*world.Find("Canvas"));
    world.Tick();
    EXPECT_EQ(world.Find("LoadingBar"), nullptr);
    // The awaiting coroutine must still resume although the bar that started the run is gone;
    // otherwise code waiting for the bar would hang.
    world.Tick(200);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0);
}

TEST_F(LoadingBarTest, MissingProgressImageChangesNeitherLabelNorTiming) {
    // The image goes before the run starts. The run must skip it and keep the same draws, label
    // and duration as a complete bar.
    world.Destroy(fill->GetGameObject());
    world.Tick();
    bar->SetDurations(1.5f, 1.5f);
    const Draws d = ExpectedDraws(world.Random().Seed(), 1.5f, 1.5f);
    bool done = false;
    const double start = world.GetClock().GameTime();
    bar->StartLoading([&] { done = true; }).Forget();
    RunToEnd(done);
    EXPECT_EQ(text->GetText(), "100%");
    EXPECT_NEAR(world.GetClock().GameTime() - start, d.duration + d.delayTime, 2.5 / 60);
}

TEST_F(LoadingBarTest, MissingFullBarFailsTheRunWithANullReference) {
    world.Destroy(*full);
    world.Tick();
    bool called = false;
    auto task = bar->StartLoading([&] { called = true; });
    // No frame has run yet: the first pass happens inside the call and already needs the full bar,
    // so the failure shows at once. Unlike the missing image, this ends the run, and the callback
    // is never called.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Engine::NullReferenceException);
    world.Tick(200);
    EXPECT_FALSE(called);
}

TEST_F(LoadingBarTest, TwoRunsAreIndependentAndBothComplete) {
    int completions = 0;
    bar->StartLoading([&] { ++completions; }).Forget();
    world.Tick(10);
    bar->StartLoading([&] { ++completions; }).Forget();
    // The second run started 10 frames after the first, and 300 frames cover the longest possible
    // run of each. Starting it must not cancel the first, so both callbacks are expected.
    world.Tick(300);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(text->GetText(), "100%");
}

}  // namespace
