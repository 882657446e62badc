// End-to-end runs of the install flow under odd sequences and hostile file
// system states: something other than a file at the target, two instances on
// one data folder, folders spelt with "..", an installer run that outlives its
// page, and a double tap on the list.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/install_runs.h"
#include "tests/support/app_run_test.h"

namespace {

namespace fs = std::filesystem;
using namespace TestSupport;
using namespace InstallRuns;

const std::string INSTALL_TO_THE_END = std::string(R"(tap OpenAddonInstallerButton
wait 0.5
await )") + INSTALLER_BAR + R"( 20
frames 2
dump installer.json
)";

int ExceptionLinesHolding(const AppRun& run, const std::string& text) {
    int count = 0;
    for (const auto& line : run.log)
        if (line.level == "exception" && line.message.find(text) != std::string::npos) ++count;
    return count;
}

// A folder or a dangling link where the copy should go: the move cannot
// happen, so the installation fails (the catch-all row: logged, reported),
// the open button stays disabled and no temporary file is left.
TEST(InstallEdgeCasesTest, SomethingOtherThanAFileAtTheTargetFailsTheInstallation) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& target)> plant;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& target) { fs::create_directories(target); }},
        {"a dangling link", [](const fs::path& target) { fs::create_symlink(target.parent_path() / "gone", target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir data;
        fs::create_directories(data / "addons");
        c.plant(data / COPY);
        AppRun run = RunInstall(INSTALL_TO_THE_END, SeedWhere(true, 1), {"--data-dir", data.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(ExceptionLines(run, "UnknownError"), 1);
        EXPECT_EQ(ExceptionLinesHolding(run, "stands there"), 1);
        EXPECT_FALSE(OpenButtonEnabled(Dump(run, "installer.json")));
        EXPECT_EQ(TemporaryFilesIn(data / "addons"), std::vector<std::string>{});
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(data / COPY)));
        EXPECT_NE(run.ReadOutput("analytics.jsonl").find("\"exception\""), std::string::npos);
    }
}

// Two instances started with one seed on one data folder, copying a large
// add-on at the same moments: each writes into a temporary file of its own,
// both succeed, and the copy in place is whole.
TEST(InstallEdgeCasesTest, TwoInstancesOnOneDataFolderBothInstallAWholeCopy) {
    LargePackageAssets assets(64 << 20);
    TestSupport::TempDir data;
    auto install = [&] {
        return RunInstall(INSTALL_TO_THE_END, SeedWhere(true, 1),
                          {"--data-dir", data.Path().string(), "--assets", assets.Path()});
    };
    auto first = std::async(std::launch::async, install);
    auto second = std::async(std::launch::async, install);
    for (AppRun run : {first.get(), second.get()}) {
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
        for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
    }
    EXPECT_TRUE(ReadFile(data / COPY) == assets.Contents());
    EXPECT_EQ(TemporaryFilesIn(data / "addons"), std::vector<std::string>{});
}

// Folders given with ".." are the folders they name: the installation
// succeeds and the game receives the copy under the folder's plain path.
TEST(InstallEdgeCasesTest, DotDotInTheDataAndAssetsFoldersIsResolved) {
    TestSupport::TempDir home;
    fs::create_directories(home / "sub");
    const std::string record = home / "record.txt";
    setenv("ADDON_GAME_RECORD", record.c_str(), 1);
    AppRun run = RunInstall(INSTALL_TO_THE_END + "tap OpenAddonButton\nframes 2\n", SeedWhere(true, 1),
                            {"--data-dir", home / "sub/../data", "--assets",
                             std::string(ADDON_SOURCE_DIR) + "/assets/../assets"},
                            STAND_IN_GAME);
    unsetenv("ADDON_GAME_RECORD");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
    const std::string copy = fs::weakly_canonical(home / "data").string() + "/" + COPY;
    EXPECT_EQ(ReadFile(copy), ReadFile(std::string(ADDON_SOURCE_DIR) + "/assets/package/" + COPY));
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(record), copy + "\n");
}

// The back key during a long copy of one add-on, then the installation of
// another: the first run, outliving its page, ends after the second has
// stored its path and leaves it alone, so the open button hands the game the
// add-on it installed. Half-second frames keep the page changes short
// against the copy, whose length in frames is fixed (one chunk a frame).
TEST(InstallEdgeCasesTest, AnOrphanedRunNeverOverridesTheLatestOne) {
    constexpr int64_t CHUNKS = 28;
    LargePackageAssets assets(CHUNKS * (8 << 20));
    TestSupport::TempDir home;
    const std::string record = home / "record.txt";
    setenv("ADDON_GAME_RECORD", record.c_str(), 1);
    AppRun run = RunInstall(std::string(R"(tap OpenAddonInstallerButton
frames 1
dump first_started.json
wait 0.5
key back
wait 0.5
tap AgreeButton
wait 0.5
key back
wait 0.5
tap Addon:SkyIslands
wait 0.5
)") + INSTALL_TO_THE_END + R"(wait 12
tap OpenAddonButton
frames 2
)",
                            SeedWhere(true, 2), {"--fixed-dt", "0.5", "--assets", assets.Path()}, STAND_IN_GAME);
    unsetenv("ADDON_GAME_RECORD");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    json second = Dump(run, "installer.json");
    EXPECT_TRUE(OpenButtonEnabled(second));
    ASSERT_LT(second["frame"].get<int>(), Dump(run, "first_started.json")["frame"].get<int>() + CHUNKS)
        << "the first copy must still run when the second installation ends";
    EXPECT_TRUE(ReadFile(run.DataDir() + "/" + COPY) == assets.Contents()) << "the first copy has ended";
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(record), run.DataDir() + "/addons/sky_islands.addonpkg\n");
}

// Two rows tapped within one page change: the second tap changes nothing, so
// the add-on page, its versions page and the copy all belong to the first.
TEST(InstallEdgeCasesTest, ADoubleTapOnTheListShowsAndInstallsTheFirstAddon) {
    AppRun run = TestSupport::RunApp({.script = R"(await TapToContinueText 10
tap TapToContinueText
wait 0.5
tap OpenAddonsButton
wait 0.5
await Addon:SkyIslands 5
tap Addon:Castle
tap Addon:SkyIslands
wait 0.5
dump addon_page.json
tap OpenAddonVersionsButton
wait 0.5
dump versions.json
key back
wait 0.5
)" + INSTALL_TO_THE_END,
                                      .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--seed", SeedWhere(true, 1),
                                                    "--game-handler", "none"},
                                      .passSeed = false});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(TextOf(Dump(run, "addon_page.json"), "NameText"), "Castle");
    EXPECT_EQ(TextOf(Dump(run, "versions.json"), "VersionsText").find("1.19"), 0u);
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
    EXPECT_TRUE(fs::exists(run.DataDir() + "/" + COPY));
    EXPECT_FALSE(fs::exists(run.DataDir() + "/addons/sky_islands.addonpkg"));
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

}  // namespace
