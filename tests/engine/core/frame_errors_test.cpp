// A frame contains its errors: whatever throws, the rest of the frame runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Counts the end-of-frame phases that ran.
class EndOfFrameCounter : public FrameSystem {
public:
    explicit EndOfFrameCounter(World&) {}
    void RunPhase(FramePhase phase) override {
        // Only the end-of-frame phase counts, so one whole Tick adds exactly one and a frame cut
        // short by an error would add nothing.
        if (phase == FramePhase::EndOfFrame) ++ends;
    }
    int ends = 0;
};

class AwakeCounter : public Component {
public:
    // Static, so the count outlives each world; the tests that read it set it back to zero before
    // they build anything.
    static inline int awoken = 0;

protected:
    void Awake() override { ++awoken; }
};

TEST(FrameErrors, ThrowingSceneBuilderIsLoggedWithItsKindAndTheFrameFinishes) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* kind;
    };
    // The kind is the text the log entry must carry: the two engine exceptions have kinds of their
    // own, while a plain std::runtime_error is logged as "error".
    const Case cases[] = {
        {"missing key", [] { throw KeyNotFoundException("no such table"); }, "missing key"},
        {"argument", [] { throw ArgumentException("bad size"); }, "argument"},
        {"standard error", [] { throw std::runtime_error("disk on fire"); }, "error"},
    };
    for (const Case& c : cases) {
        TestSupport::TestWorld t;
        LogCapture log;
        auto& ends = t.world.System<EndOfFrameCounter>();
        AwakeCounter::awoken = 0;
        t.world.RegisterScene(1, [&](World& w) {
            w.CreateObject("built before the error").AddComponent<AwakeCounter>();
            c.raise();
        });
        // An unsaved change gives the frame something to write, so the cleared dirty flag and the
        // file on disk show that the flush still ran after the throw.
        t.world.Prefs().SetInt("changed in the frame", 1);
        t.world.LoadScene(1);
        t.world.Tick();

        auto exceptions = log.Entries(LogLevel::Exception);
        // An assertion rather than an expectation, because the next line reads exceptions[0] and
        // must not run on an empty list.
        ASSERT_EQ(exceptions.size(), 1u) << c.what;
        EXPECT_EQ(exceptions[0].kind, c.kind) << c.what;
        EXPECT_FALSE(t.world.InFrame()) << c.what;
        EXPECT_EQ(ends.ends, 1) << c.what << ": the phases after the load ran";
        EXPECT_FALSE(t.world.Prefs().IsDirty()) << c.what << ": the preferences were flushed";
        EXPECT_TRUE(std::filesystem::exists(t.world.Prefs().FilePath())) << c.what;
        EXPECT_EQ(AwakeCounter::awoken, 1) << c.what << ": what was built wakes all the same";
        t.world.Tick();
        EXPECT_EQ(ends.ends, 2) << c.what << ": later frames run";
    }
}

// Outside a frame the builder's error reaches the caller (the player ends
// the run); the objects built before it woke.
TEST(FrameErrors, BuildSceneHandsTheBuildersErrorToItsCaller) {
    TestSupport::TestWorld t;
    AwakeCounter::awoken = 0;
    EXPECT_THROW(t.world.BuildScene([](World& w) {
        w.CreateObject("a").AddComponent<AwakeCounter>();
        throw InvalidOperationException("half a scene");
    }),
                 InvalidOperationException);
    EXPECT_EQ(AwakeCounter::awoken, 1);
    // No Tick follows, so the count can go from 1 to 2 only if Awake runs during AddComponent
    // itself.
    t.world.CreateObject("b").AddComponent<AwakeCounter>();
    EXPECT_EQ(AwakeCounter::awoken, 2) << "creation hooks are no longer held back";
}

// Three thousand six hundred frames of a failing write are one line, not one a frame.
TEST(FrameErrors, FailingPreferencesWriteIsLoggedOncePerDistinctError) {
    TestSupport::TestWorld t;
    std::filesystem::path blocker = t.dataDir.Path() / "blocker";
    { std::ofstream(blocker) << "a file where a folder should be"; }
    t.world.Prefs() = Preferences((blocker / "preferences.json").string());
    LogCapture log;
    t.world.Prefs().SetInt("a", 1);
    // The change stays unsaved through all 3600 frames, yet the same error may add only one line
    // to the log.
    t.world.Tick(3600);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A failed write must leave the preferences dirty, or the change to "a" would be taken for
    // saved and lost.
    EXPECT_TRUE(t.world.Prefs().IsDirty());
}

}  // namespace
