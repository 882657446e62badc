/*
 * Tests the two wrappers around a file loader: one raises start, success and end events, the other
 * repeats a failed load with growing pauses. Each is a loader over another loader, so they can be
 * stacked; calls go inward while results and progress come back out. Most tests put them over
 * ScriptedLoader, which answers from a queue, and one copies a file with a real FileLoader. Pauses
 * are measured as gaps between the call times that ScriptedLoader records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/io/exceptions.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/waits.h"
#include "install/loaders/file_loader.h"
#include "install/loaders/file_loader_restart_on_error.h"
#include "install/loaders/file_loader_with_events.h"
#include "tests/install/loaders/loader_fixture.h"

using namespace Scripts::FileLoaders;
using namespace LoaderTests;

namespace {

// An inner loader that answers scripted results one frame after each call,
// and remembers the real time of every call.
class ScriptedLoader : public IFileLoader {
public:
    // Taken from the front, one for each call; once the queue is empty, fallback is the answer to
    // every further call.
    std::deque<LoadResult> results;
    LoadResult fallback = LoadResult::Success;
    // Set by hand in the tests; Load does not touch it, so IsLoading stays false during a scripted
    // load unless a test changes it.
    bool loading = false;
    bool fail = false;
    bool overwrite = false;
    std::string path = "/data/file";
    std::vector<double> calls;
    Engine::Signal<float> progress;

    Engine::Sink<float> OnProgressUpdate() override { return progress; }
    bool IsLoading() const override { return loading; }
    bool IsLoaded() const override { return false; }
    bool IsOverwriteFile() const override { return overwrite; }
    void SetIsOverwriteFile(bool value) override { overwrite = value; }
    const std::string& PathToFile() const override { return path; }

    Engine::Task<LoadResult> Load(Engine::CancellationToken token) override {
        // Noted before the first suspension, so the entry is the time of the call and not of the
        // answer.
        calls.push_back(Engine::World::Current().GetClock().RealTime());
        LoadResult result = fallback;
        if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        co_await Engine::NextFrame();
        // Thrown after the frame, so the error comes out of a load that is already under way, not
        // out of the call itself.
        if (fail) throw Engine::InvalidOperationException("inner failed");
        co_return result;
    }
};

class DecoratorTest : public LoaderFixture {};

}  // namespace

TEST_F(DecoratorTest, EventsComeInOrderForEachResult) {
    struct Case {
        LoadResult result;
        std::string events;
    };
    // In the InProgress row the inner loader gives that answer after the start event, so an end
    // event follows. A loader that is busy beforehand is the case of the next test, where nothing
    // is raised.
    const Case cases[] = {
        {LoadResult::Success, "start success end(Success)"},
        {LoadResult::ConnectionError, "start end(ConnectionError)"},
        {LoadResult::InProgress, "start end(InProgress)"},
        {LoadResult::Cancel, "start end(Cancel)"},
    };
    for (const Case& c : cases) {
        ScriptedLoader inner;
        inner.results = {c.result};
        FileLoaderWithEvents loader(inner);
        std::string events;
        auto add = [&](const std::string& name) { events += (events.empty() ? "" : " ") + name; };
        auto loadingStart = loader.OnLoadingStart().Connect([&] { add("start"); });
        auto successLoadEnd = loader.OnSuccessLoadEnd().Connect([&] { add("success"); });
        auto loadEnd =
            loader.OnLoadEnd().Connect([&](LoadResult r) { add(std::string("end(") + LoadResultName(r) + ")"); });
        auto task = loader.Load({});
        EXPECT_EQ(events, "start");  // raised before the inner load is awaited
        RunUntilDone(task);
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(DecoratorTest, EventsDecoratorOverABusyLoaderRaisesNothing) {
    ScriptedLoader inner;
    // The wrapper has to see this before it raises anything; the empty calls list below shows that
    // the inner Load is not even started.
    inner.loading = true;
    FileLoaderWithEvents loader(inner);
    int events = 0;
    auto loadingStart = loader.OnLoadingStart().Connect([&] { ++events; });
    auto loadEnd = loader.OnLoadEnd().Connect([&](LoadResult) { ++events; });
    auto task = loader.Load({});
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), LoadResult::InProgress);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(inner.calls.empty());
}

TEST_F(DecoratorTest, EventsDecoratorPassesErrorsOnWithoutEndEvents) {
    ScriptedLoader inner;
    inner.fail = true;
    FileLoaderWithEvents loader(inner);
    std::string events;
    auto loadingStart = loader.OnLoadingStart().Connect([&] { events += "start "; });
    auto successLoadEnd = loader.OnSuccessLoadEnd().Connect([&] { events += "success "; });
    auto loadEnd = loader.OnLoadEnd().Connect([&](LoadResult) { events += "end "; });
    auto task = loader.Load({});
    RunUntilDone(task);
    EXPECT_THROW(task.Result(), Engine::InvalidOperationException);
    EXPECT_EQ(events, "start ");
}

TEST_F(DecoratorTest, DecoratorsForwardPropertiesBothWays) {
    ScriptedLoader inner;
    FileLoaderWithEvents events(inner);
    FileLoaderRestartOnError restart(events);
    restart.SetIsOverwriteFile(true);
    EXPECT_TRUE(inner.overwrite);
    inner.overwrite = false;
    EXPECT_FALSE(restart.IsOverwriteFile());
    // Addresses are compared: the same string object comes through both wrappers, not a copy.
    EXPECT_EQ(&restart.PathToFile(), &inner.path);
    inner.loading = true;
    EXPECT_TRUE(events.IsLoading());
    EXPECT_FALSE(restart.IsLoading());  // its own flag
}

TEST_F(DecoratorTest, RetriesWithDoublingPausesUntilSuccess) {
    ScriptedLoader inner;
    inner.results = {LoadResult::ConnectionError, LoadResult::UnknownError, LoadResult::DiskIsFull,
                     LoadResult::Success};
    FileLoaderRestartOnError loader(inner);
    auto task = loader.Load({});
    EXPECT_TRUE(loader.IsLoading());
    // The pauses add up to 7 s, about 420 frames at 60 a second, so 1000 is a ceiling against a
    // run that does not end.
    for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) {
        test.world.Tick();
        if (!task.IsCompleted()) { EXPECT_TRUE(loader.IsLoading()); }
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), LoadResult::Success);
    EXPECT_FALSE(loader.IsLoading());
    ASSERT_EQ(inner.calls.size(), 4u);
    // Each attempt answers one frame after it starts; then the pause runs.
    const double frame = 1.0 / 60.0;
    // A gap between calls is one frame for the answer plus the pause. Pauses end on a frame edge,
    // so up to one frame of difference is allowed, with 1% on top for rounding.
    const double pauses[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(inner.calls[i + 1] - inner.calls[i] - frame, pauses[i], frame * 1.01) << i;
}

TEST_F(DecoratorTest, PausesAreCappedByTheMaximumAndInProgressIsRetried) {
    ScriptedLoader inner;
    inner.results = {LoadResult::InProgress, LoadResult::InProgress, LoadResult::NoAccess, LoadResult::InProgress,
                     LoadResult::InternalError, LoadResult::Cancel};
    // With a maximum of 5 the third doubling would give 8 and is cut to 5, so the pauses run 1, 2,
    // 4, 5, 5: 17 s in all.
    FileLoaderRestartOnError loader(inner, 5);
    auto task = loader.Load({});
    RunUntilDone(task, 5000);
    EXPECT_EQ(task.Result(), LoadResult::Cancel);  // a Cancel result ends the run
    ASSERT_EQ(inner.calls.size(), 6u);
    const double frame = 1.0 / 60.0;
    const double pauses[] = {1, 2, 4, 5, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(inner.calls[i + 1] - inner.calls[i] - frame, pauses[i], frame * 1.01) << i;
}

TEST_F(DecoratorTest, PausesFollowRealTimeNotTheTimeScale) {
    ScriptedLoader inner;
    inner.results = {LoadResult::ConnectionError, LoadResult::Success};
    FileLoaderRestartOnError loader(inner);
    // Scaled time stands still from here, so a pause counted in it would never end.
    test.world.GetClock().SetTimeScale(0);
    auto task = loader.Load({});
    RunUntilDone(task, 200);
    EXPECT_EQ(task.Result(), LoadResult::Success);
}

TEST_F(DecoratorTest, ALoadDuringARunAnswersInProgressAtOnce) {
    ScriptedLoader inner;
    inner.results = {LoadResult::ConnectionError, LoadResult::Success};
    FileLoaderRestartOnError loader(inner);
    auto run = loader.Load({});
    // The first attempt answers after one frame, so after five the run is in its 1 s pause.
    test.world.Tick(5);
    auto second = loader.Load({});
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), LoadResult::InProgress);
    RunUntilDone(run);
    EXPECT_EQ(inner.calls.size(), 2u);
}

TEST_F(DecoratorTest, CancellingDuringAPauseEndsTheRunWithAnError) {
    ScriptedLoader inner;
    // With no scripted results every attempt fails, so without the cancel the run would go on
    // retrying.
    inner.fallback = LoadResult::ConnectionError;
    FileLoaderRestartOnError loader(inner);
    Engine::CancellationTokenSource source;
    auto task = loader.Load(source.Token());
    test.world.Tick(30);  // inside the first pause
    ASSERT_EQ(inner.calls.size(), 1u);
    source.Cancel();
    test.world.Tick();
    ASSERT_TRUE(task.IsCompleted());
    // A cancel during the pause comes out as an exception, while a Cancel answered by the inner
    // loader is returned as a plain result.
    EXPECT_THROW(task.Result(), Engine::OperationCanceledException);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(inner.calls.size(), 1u);

    // A new Load starts a new run.
    inner.fallback = LoadResult::Success;
    auto again = loader.Load({});
    EXPECT_TRUE(loader.IsLoading());
    RunUntilDone(again);
    EXPECT_EQ(again.Result(), LoadResult::Success);
    EXPECT_EQ(inner.calls.size(), 2u);
}

TEST_F(DecoratorTest, StackedDecoratorsForwardProgressAndCopyTheFile) {
    std::string contents = Contents(20 * MIB);
    PackageFile("castle.addonpkg", contents);
    FileLoader file("castle.addonpkg");
    FileLoaderRestartOnError restart(file);
    FileLoaderWithEvents loader(restart);
    std::vector<float> progress;
    auto progressUpdate = loader.OnProgressUpdate().Connect([&](float p) { progress.push_back(p); });
    int successes = 0;
    auto successLoadEnd = loader.OnSuccessLoadEnd().Connect([&] { ++successes; });
    auto task = loader.Load({});
    RunUntilDone(task);
    EXPECT_EQ(task.Result(), LoadResult::Success);
    EXPECT_EQ(successes, 1);
    // The values are 8 and 16 of the 20 MIB; the last part brings no report, so a listener cannot
    // wait for 1.
    EXPECT_EQ(progress, (std::vector<float>{0.4f, 0.8f}));
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(TestSupport::ReadFile(loader.PathToFile()), contents);
}

TEST_F(DecoratorTest, ADecoratorGoneBeforeItsInnerLoaderNoLongerHearsIt) {
    ScriptedLoader inner;
    int heard = 0;
    {
        FileLoaderWithEvents events(inner);
        // No test handler listens to this one; it is here so that the count at the end covers what
        // either wrapper connected to the inner signal.
        FileLoaderRestartOnError restart(inner);
        auto progressUpdate = events.OnProgressUpdate().Connect([&](float) { ++heard; });
        inner.progress.Emit(0.5f);
    }
    // Emitted after the wrappers are gone: a connection left behind would call into a dead object.
    inner.progress.Emit(0.7f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(inner.progress.Count(), 0u);
}
