/*
 * Runs the player in the test's own process with a scene builder that fails, and checks what its
 * caller gets: an exit code instead of an exception, one line on stderr and no current world left
 * behind. The builder creates one object before it throws, so the teardown has a partly filled
 * world to deal with.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/runner/scene_registry.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A scene builder that throws before the first frame ends the run: exit 2
// and one line naming the error, after everything was torn down in order.
TEST(SceneBuilderError, ThrowBeforeTheFirstFrameExitsTwoWithOneLine) {
    TestSupport::TempDir dir;
    { std::ofstream(dir / "script.txt") << "frames 5\n"; }
    int builds = 0;
    auto registerScenes = [&](Engine::SceneRegistry& scenes, const App::AppOptions&) {
        scenes.Register("catalogue", [&](Engine::World& world, const Engine::LaunchConfig&) {
            ++builds;
            world.CreateObject("half built");
            throw Engine::KeyNotFoundException("The table 'Pages' is not in the catalogue");
        });
    };
    const std::vector<std::string> args = {"--headless",
                                           "--script",
                                           dir / "script.txt",
                                           "--data-dir",
                                           dir / "data",
                                           "--assets",
                                           std::string(ADDON_SOURCE_DIR) + "/assets",
                                           "--log",
                                           dir / "log.jsonl"};
    // -1 is not the expected code, so a run that throws before the assignment also fails the exit
    // code check.
    int exitCode = -1;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(exitCode = App::RunPlayer(args, "addon-catalogue", registerScenes));
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(builds, 1);
    // Stops the test here when nothing was printed, because lines[0] would then be out of range.
    ASSERT_EQ(lines.size(), 1u);
    // The line joins the name given to RunPlayer, the registered scene name and the exception's
    // message. The closing "(missing key)" is not part of the message thrown above.
    EXPECT_EQ(lines[0],
              "addon-catalogue: the catalogue scene could not be built: The table 'Pages' is not in the catalogue "
              "(missing key)");
    EXPECT_EQ(Engine::World::CurrentOrNull(), nullptr) << "the run's world has ended";
}

}  // namespace
