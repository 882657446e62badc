#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/install_runs.h"
#include "tests/support/app_run_test.h"

namespace {

using namespace TestSupport;
using namespace InstallRuns;

// The installer's open button's colour.
std::vector<float> OpenButtonColor(const json& dump) {
    const json* image = ComponentOf(dump, "AddonInstaller/SafeZone/OpenAddonButton", "Image");
    return image ? (*image)["color"].get<std::vector<float>>() : std::vector<float>{};
}
std::string PercentText(const json& dump) {
    const json* text = ComponentOf(dump, "AddonInstaller/SafeZone/LoadPercentText", "Text");
    return text ? (*text)["text"].get<std::string>() : "<none>";
}

// The stand-in game runs on its own: wait for what it recorded.
std::string WaitForRecord(const std::string& record) {
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(record)) {
            std::string text = TestSupport::ReadFile(record);
            if (!text.empty() && text.back() == '\n') return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "<no record>";
}

// The direct branch of the gate: the installer at once, the copy, the bar,
// the open button, the game receiving the copy; the back key afterwards.
TEST(InstallFlowTest, DirectBranchInstallsAndHandsTheCopyToTheGame) {
    TestSupport::TempDir recordDir;
    const std::string record = recordDir / "record.txt";
    setenv("ADDON_GAME_RECORD", record.c_str(), 1);
    AppRun run = RunInstall(std::string(R"(screenshot install_01_addon_page
tap OpenAddonInstallerButton
wait 0.5
dump installing.json
screenshot install_02_copying
await )") + INSTALLER_BAR + R"( 10
dump installed.json
screenshot install_03_installed
tap OpenAddonButton
frames 2
key back
wait 0.5
dump back_after_install.json
)",
                     SeedWhere(true, 1), {}, STAND_IN_GAME);
    unsetenv("ADDON_GAME_RECORD");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    json installing = Dump(run, "installing.json");
    EXPECT_EQ(PagesIn(installing), std::vector<std::string>{"AddonInstaller"});
    EXPECT_EQ(Find(installing, "/ConfirmWindow"), nullptr);
    EXPECT_FALSE(OpenButtonEnabled(installing));
    EXPECT_NE(PercentText(installing), "100%");

    json installed = Dump(run, "installed.json");
    EXPECT_TRUE(OpenButtonEnabled(installed));
    EXPECT_NE(OpenButtonColor(installed), OpenButtonColor(installing));
    EXPECT_EQ(PercentText(installed), "100%");

    const std::string copy = run.DataDir() + "/" + COPY;
    EXPECT_EQ(TestSupport::ReadFile(copy),
              TestSupport::ReadFile(std::string(ADDON_SOURCE_DIR) + "/assets/package/" + COPY));
    EXPECT_EQ(WaitForRecord(record), copy + "\n");
    EXPECT_EQ(PagesIn(Dump(run, "back_after_install.json")), std::vector<std::string>{"AddonInfo"});
    EXPECT_EQ(run.CountLog("Open content"), 0);
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

// The confirm branch: the window over the add-on page, its hide button,
// then agreeing (no rewarded advertisement loads: NotReady opens the
// installer); return before completion, the cancel page, its disagree
// button back to a new installer that completes.
TEST(InstallFlowTest, ConfirmBranchReturnCancelAndDisagree) {
    AppRun run = RunInstall(R"(tap OpenAddonInstallerButton
wait 0.5
dump confirm.json
screenshot install_04_confirm_window
tap ConfirmWindow/HideButton
wait 0.5
dump confirm_hidden.json
tap OpenAddonInstallerButton
wait 0.5
tap ConfirmWindow/AgreeButton
wait 0.5
dump installer_from_confirm.json
tap ReturnButton
wait 0.5
dump cancel_page.json
screenshot install_05_cancel_page
tap DisagreeButton
wait 0.5
dump installer_again.json
await )" + std::string(INSTALLER_BAR) + R"( 10
dump installer_again_done.json
tap ReturnButton
wait 0.5
dump returned.json
)",
                     SeedWhere(false, 2));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    json confirm = Dump(run, "confirm.json");
    EXPECT_EQ(PagesIn(confirm), std::vector<std::string>{"AddonInfo"});
    const json* window = Find(confirm, "AddonInfo/ConfirmWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["visible"], true);
    EXPECT_EQ(Find(Dump(run, "confirm_hidden.json"), "/ConfirmWindow"), nullptr);

    json fromConfirm = Dump(run, "installer_from_confirm.json");
    EXPECT_EQ(PagesIn(fromConfirm), std::vector<std::string>{"AddonInstaller"});
    EXPECT_FALSE(OpenButtonEnabled(fromConfirm));
    EXPECT_EQ(PagesIn(Dump(run, "cancel_page.json")), std::vector<std::string>{"CancelInstall"});

    json again = Dump(run, "installer_again.json");
    EXPECT_EQ(PagesIn(again), std::vector<std::string>{"AddonInstaller"});
    EXPECT_FALSE(OpenButtonEnabled(again));
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer_again_done.json")));
    EXPECT_EQ(PagesIn(Dump(run, "returned.json")), std::vector<std::string>{"AddonInfo"});
    // The first installer's copy had ended when it was cancelled: its run
    // ends on a page that is gone, quietly.
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

// The back key before completion goes to the cancel page without cancelling
// the copy; the cancel page's agree button goes back to the add-on page.
TEST(InstallFlowTest, BackKeyBeforeCompletionAndAgreeToCancel) {
    AppRun run = RunInstall(R"(tap OpenAddonInstallerButton
wait 0.3
key back
wait 0.5
dump cancel_page.json
tap AgreeButton
wait 0.5
dump addon_page.json
wait 3
)",
                     SeedWhere(true, 1));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(PagesIn(Dump(run, "cancel_page.json")), std::vector<std::string>{"CancelInstall"});
    EXPECT_EQ(PagesIn(Dump(run, "addon_page.json")), std::vector<std::string>{"AddonInfo"});
    EXPECT_TRUE(std::filesystem::exists(run.DataDir() + "/" + COPY));
    EXPECT_EQ(ExceptionLines(run, "Cancel"), 0);
}

// A package file gone missing: the bar runs, the run ends with an
// InternalError in the log, the open button stays disabled, nothing is
// reported to the analytics client. The page says so in the chosen
// language, and its retry button runs the installation again on the page.
TEST(InstallFlowTest, MissingPackageFileIsAnInternalErrorWithoutReports) {
    TestSupport::TempDir assets;
    const std::string source = std::string(ADDON_SOURCE_DIR) + "/assets";
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.path().filename() != "package")
            std::filesystem::create_directory_symlink(entry.path(), assets.Path() / entry.path().filename());
    std::filesystem::create_directories(assets.Path() / "package/addons");

    struct Case {
        const char* locale;
        const char* sentence;
    };
    for (Case c : {Case{"en", "The add-on's file is missing or damaged."},
                   Case{"ru", "Файл дополнения отсутствует или повреждён."}}) {
        SCOPED_TRACE(c.locale);
        AppRun run = RunInstall(std::string(R"(tap OpenAddonInstallerButton
wait 0.5
await )") + INSTALLER_BAR + R"( 10
frames 2
dump failed.json
screenshot install_06_missing_file
tap RetryInstallButton
frames 2
dump retrying.json
await RetryInstallButton 10
dump failed_again.json
)",
                                SeedWhere(true, 1), {"--assets", assets.Path().string(), "--locale", c.locale});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(ExceptionLines(run, "InternalError"), 2) << "the first run and the retry";
        json failed = Dump(run, "failed.json");
        EXPECT_FALSE(OpenButtonEnabled(failed));
        EXPECT_EQ(PercentText(failed), "100%");
        const json* text = ComponentOf(failed, "AddonInstaller/SafeZone/InstallErrorText", "Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ((*text)["text"], c.sentence);
        EXPECT_EQ((*Find(failed, "RetryInstallButton"))["visible"], true);
        EXPECT_EQ((*Find(failed, "NoConnectionPanel"))["visible"], false);
        json retrying = Dump(run, "retrying.json");
        EXPECT_EQ(PagesIn(retrying), std::vector<std::string>{"AddonInstaller"}) << "the same page";
        EXPECT_EQ((*Find(retrying, "InstallErrorText"))["visible"], false);
        EXPECT_NE(PercentText(retrying), "100%") << "the bar runs again";
        EXPECT_EQ((*Find(Dump(run, "failed_again.json"), "InstallErrorText"))["visible"], true);
        EXPECT_FALSE(std::filesystem::exists(run.DataDir() + "/" + COPY));
        std::string analytics = run.ReadOutput("analytics.jsonl");
        EXPECT_EQ(analytics.find("\"exception\""), std::string::npos) << analytics;
        EXPECT_EQ(analytics.find("\"error\""), std::string::npos) << analytics;
    }
}

// The catalogue's checksum decides: a copy that does not match it is
// refused (and the page says the file is damaged); a corrupted copy already
// in the data folder is replaced by a verified one.
TEST(InstallFlowTest, ChecksumsRefuseAWrongCopyAndReplaceACorruptedOne) {
    const std::string source = std::string(ADDON_SOURCE_DIR) + "/assets";
    const std::string script = std::string(R"(tap OpenAddonInstallerButton
wait 0.5
await )") + INSTALLER_BAR + R"( 10
frames 2
dump done.json
)";
    TestSupport::TempDir assets;
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.path().filename() != "catalogue")
            std::filesystem::create_directory_symlink(entry.path(), assets.Path() / entry.path().filename());
    std::filesystem::create_directories(assets.Path() / "catalogue");
    for (const auto& entry : std::filesystem::directory_iterator(source + "/catalogue"))
        if (entry.path().filename() != "addons.json")
            std::filesystem::create_directory_symlink(entry.path(), assets.Path() / "catalogue" / entry.path().filename());
    json catalogue = json::parse(TestSupport::ReadFile(source + "/catalogue/addons.json"));
    catalogue["addons"][0]["sha256"] = std::string(64, '0');
    TestSupport::WriteFile(assets / "catalogue/addons.json", catalogue.dump());

    AppRun wrong = RunInstall(script, SeedWhere(true, 1), {"--assets", assets.Path().string()});
    ASSERT_EQ(wrong.exitCode, 0) << wrong.stderrText;
    EXPECT_EQ(wrong.CountLog("The copy of " + COPY + " does not match its checksum."), 1);
    EXPECT_EQ(ExceptionLines(wrong, "InternalError"), 1);
    EXPECT_FALSE(std::filesystem::exists(wrong.DataDir() + "/" + COPY));
    json done = Dump(wrong, "done.json");
    const json* text = ComponentOf(done, "InstallErrorText", "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"], "The add-on's file is missing or damaged.");
    EXPECT_NE(wrong.ReadOutput("analytics.jsonl").find("does not match its checksum"), std::string::npos);

    TestSupport::TempDir data;
    TestSupport::WriteFile(data / COPY, "a damaged copy");
    AppRun corrupted = RunInstall(script, SeedWhere(true, 1), {"--data-dir", data.Path().string()});
    ASSERT_EQ(corrupted.exitCode, 0) << corrupted.stderrText;
    EXPECT_TRUE(OpenButtonEnabled(Dump(corrupted, "done.json")));
    EXPECT_EQ(TestSupport::ReadFile(data / COPY), TestSupport::ReadFile(source + "/package/" + COPY));
    EXPECT_EQ(corrupted.CountLog("does not match its checksum; it is made again"), 1);
    for (const auto& line : corrupted.log) EXPECT_NE(line.level, "exception") << line.message;
}

// After an installation the row and the add-on page show the copy; the
// removal window's cancel keeps it, its confirm deletes it, and both places
// show the add-on as not installed again.
TEST(InstallFlowTest, InstalledStateAndRemoval) {
    AppRun run = RunInstall(std::string(R"(dump info_before.json
tap OpenAddonInstallerButton
wait 0.5
await )") + INSTALLER_BAR + R"( 10
key back
wait 0.5
dump info_installed.json
tap ReturnButton
wait 0.5
await Addon:Castle 5
dump list_installed.json
screenshot list_installed
tap Addon:Castle
wait 0.5
tap RemoveAddonButton
wait 0.5
dump remove_window.json
screenshot remove_window
tap CancelRemoveButton
wait 0.5
dump kept.json
tap RemoveAddonButton
wait 0.5
tap ConfirmRemoveButton
wait 0.5
dump removed.json
tap ReturnButton
wait 0.5
await Addon:Castle 5
dump list_removed.json
)",
                            SeedWhere(true, 1));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto visible = [](const json& dump, const std::string& name) {
        const json* object = Find(dump, name);
        return object && (*object)["visible"] == true;
    };
    EXPECT_FALSE(visible(Dump(run, "info_before.json"), "RemoveAddonButton"));
    EXPECT_FALSE(visible(Dump(run, "info_before.json"), "InstalledState"));
    json installed = Dump(run, "info_installed.json");
    EXPECT_TRUE(visible(installed, "AddonInfo/SafeZone/RemoveAddonButton"));
    EXPECT_TRUE(visible(installed, "AddonInfo/SafeZone/InstalledState"));
    EXPECT_TRUE(visible(installed, "OpenAddonInstallerButton")) << "the install button stays";
    json list = Dump(run, "list_installed.json");
    EXPECT_TRUE(visible(list, "Addon:Castle/InstalledBadge"));
    EXPECT_FALSE(visible(list, "Addon:SkyIslands/InstalledBadge"));

    json window = Dump(run, "remove_window.json");
    ASSERT_NE(Find(window, "AddonInfo/RemoveConfirmWindow"), nullptr);
    EXPECT_NE(ComponentOf(window, "RemoveConfirmWindow", "ShowHideWindow"), nullptr);
    EXPECT_EQ(Find(Dump(run, "kept.json"), "RemoveConfirmWindow"), nullptr);
    EXPECT_TRUE(visible(Dump(run, "kept.json"), "InstalledState"));

    json removed = Dump(run, "removed.json");
    EXPECT_EQ(Find(removed, "RemoveConfirmWindow"), nullptr);
    EXPECT_FALSE(visible(removed, "InstalledState"));
    EXPECT_FALSE(visible(removed, "RemoveAddonButton"));
    EXPECT_FALSE(visible(Dump(run, "list_removed.json"), "Addon:Castle/InstalledBadge"));
    const std::string copy = run.DataDir() + "/" + COPY;
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(run.CountLog("Removed " + copy), 1);
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

// A copy that is not a plain file (here a link placed in the data folder)
// is not deleted: the reason is logged and the add-on stays installed.
TEST(InstallFlowTest, ACopyThatCannotBeDeletedStaysInstalled) {
    TestSupport::TempDir data;
    std::filesystem::create_directories(data.Path() / "addons");
    TestSupport::WriteFile(data / "kept.addonpkg", "kept");
    std::filesystem::create_symlink(data.Path() / "kept.addonpkg", data.Path() / COPY);
    AppRun run = RunInstall(R"(tap RemoveAddonButton
wait 0.5
tap ConfirmRemoveButton
wait 0.5
dump refused.json
)",
                            SeedWhere(true, 1), {"--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int errors = 0;
    for (const auto& line : run.log)
        if (line.level == "error" && line.message.rfind("Cannot remove " + (data / COPY), 0) == 0) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(run.CountLog("Removed "), 0);
    json refused = Dump(run, "refused.json");
    EXPECT_EQ((*Find(refused, "InstalledState"))["visible"], true);
    EXPECT_TRUE(std::filesystem::is_symlink(data.Path() / COPY));
    EXPECT_EQ(TestSupport::ReadFile(data / "kept.addonpkg"), "kept");
}

}  // namespace

namespace {

// The built-in tour goes through the install flow: headless without a game
// handler the hand-off is only written to the log. No creative covers the
// pages here, so that the tour's own steps are what is tested.
TEST(InstallFlowTest, BuiltInTourInstallsAndOpensTheAddon) {
    AppRun run = RunApp({.arguments = {"--ads-sandbox", NO_FILL_SANDBOX}, .passScript = false, .passSeed = false});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* name : {"tour_09_addon_page", "tour_10_installer_copying", "tour_11_installer_done",
                             "tour_12_confirm_window", "tour_13_cancel_install"})
        EXPECT_TRUE(run.HasScreenshot(name)) << name;
    EXPECT_EQ(run.CountLog("Open content: " + run.DataDir() + "/" + COPY), 1);
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

}  // namespace
