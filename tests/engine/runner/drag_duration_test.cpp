#include <gtest/gtest.h>

#include "engine/runner/script.h"
#include "engine/runner/script_runner.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

struct TickingHost : ScriptHost {
    explicit TickingHost(World& w) : world(w) {}
    void RunFrame() override { world.Tick(); }
    bool SaveScreenshot(const std::string&, std::string&) override { return true; }
    World& world;
};

// A drag of S seconds runs ceil(S/D) + 1 frames with the same tolerance as
// `wait`: durations that are whole frames in decimal (0.6 s is 36 frames of
// 1/60 s) must not gain a frame from being read at a lower precision.
TEST(DragDurationTest, DragRunsAsManyFramesAsAWaitOfTheSameSecondsPlusTheRelease) {
    TestSupport::TestWorld t;
    TickingHost host(t.world);
    for (const char* seconds : {"0.6", "0.600", "0.3", "0.15", "1.2", "0.05", "0.176"}) {
        auto drag = ParseScript(std::string("drag 0 0 10 10 ") + seconds);
        auto wait = ParseScript(std::string("wait ") + seconds);
        ASSERT_TRUE(drag.Ok() && wait.Ok()) << seconds;
        EXPECT_EQ(drag.commands[0].seconds, wait.commands[0].seconds) << seconds;

        int64_t start = t.world.GetClock().FrameCount();
        ScriptRunner(t.world, host, (t.dataDir / "shots")).Run(wait.commands);
        int64_t waited = t.world.GetClock().FrameCount() - start;
        start = t.world.GetClock().FrameCount();
        ScriptRunner(t.world, host, (t.dataDir / "shots")).Run(drag.commands);
        EXPECT_EQ(t.world.GetClock().FrameCount() - start, waited + 1) << "drag of " << seconds << " s";
    }
}

}  // namespace
