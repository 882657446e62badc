// The stand-in game started as the desktop would start it, in homes where
// nothing of its record's folder exists yet.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Runs the stand-in with `path` and exactly the environment `variables`;
// answers its exit status, or -1.
int RunStandIn(const std::string& path, std::vector<std::string> variables) {
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = STAND_IN_GAME;
    std::string argument = path;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(StandInGameTest, MakesEveryMissingFolderOfItsRecord) {
    TestSupport::TempDir home;
    struct Case {
        const char* name;
        std::vector<std::string> variables;
        std::string record;
    };
    const Case cases[] = {
        {"a fresh home", {"HOME=" + home / "fresh"}, home / "fresh/.local/share/addon-stand-in-game/opened.txt"},
        {"a data home not made yet",
         {"HOME=" + home / "unused", "XDG_DATA_HOME=" + home / "xdg/data"},
         home / "xdg/data/addon-stand-in-game/opened.txt"},
        {"a named record in missing folders", {"ADDON_GAME_RECORD=" + home / "named/a/b/record.txt"},
         home / "named/a/b/record.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunStandIn("/data/addons/castle.addonpkg", c.variables), 0);
        EXPECT_EQ(TestSupport::ReadFile(c.record), "/data/addons/castle.addonpkg\n");
    }
    // A folder that cannot be made (a file stands in its way) is a failure.
    TestSupport::WriteFile(home / "blocked", "x");
    EXPECT_EQ(RunStandIn("/a", {"ADDON_GAME_RECORD=" + home / "blocked/record.txt"}), 1);
}

}  // namespace
