/*
 * Runs the whole application against small HTTP servers on the loopback address and checks what it
 * does with a catalogue fetched from there. A StaticSite holds the served folder, a LoopbackServer
 * hands it out, and a script drives the application to the add-on list and, where needed, through
 * an installation. The results are read from the dumps, the log, the data folder and the server's
 * record of requests. Runs within one test share a data folder, so what one run caches or installs
 * is there for the next, and their order matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/install_runs.h"
#include "tests/support/app_run_test.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/static_site.h"

namespace {

using namespace std::chrono_literals;
using namespace InstallRuns;
using namespace TestSupport;

const std::string SHIPPED = std::string(ADDON_SOURCE_DIR) + "/assets/";
// Must be the checksum of the shipped file that COPY names. If that file changes, this has to
// change with it, or a newly installed copy would still count as outdated.
const std::string CASTLE_SHA256 = "d5fdf9e2e19fa573c035387a477e136ebf608f5f0f068df8b5f57057827152fb";

// A catalogue of one add-on unknown to the tables, with texts of its own,
// served beside its pictures and its file, as a static server serves a
// catalogue folder.
void PutCatalogueFolder(StaticSite& site) {
    // The picture paths are relative to the catalogue's own folder: icons/castle.png is served as
    // /cat/icons/castle.png. The key gives the row its object name, Addon:Fort.
    json entry{{"key", "Fort"},
               {"name", {{"en", "Stone Fort"}, {"ru", "Каменный форт"}}},
               {"description", {{"en", "Walls and towers."}}},
               {"icon", "icons/castle.png"},
               {"screenshots", {"screenshots/castle_1.png"}},
               {"fileKey", COPY},
               {"sha256", CASTLE_SHA256}};
    site.Put("/cat/addons.json", json{{"addons", {entry}}}.dump(), "\"fort-1\"");
    site.Put("/cat/icons/castle.png", ReadFile(SHIPPED + "catalogue/icons/castle.png"));
    site.Put("/cat/screenshots/castle_1.png", ReadFile(SHIPPED + "catalogue/screenshots/castle_1.png"));
    site.Put("/cat/" + COPY, ReadFile(SHIPPED + "package/" + COPY));
}

// The splash is dumped as soon as its text can be tapped and before the tap, so the frame number
// in splash.json tells when loading ended.
const char* TO_LIST = R"(await TapToContinueText 10
dump splash.json
tap TapToContinueText
wait 0.5
tap OpenAddonsButton
wait 0.5
frames 5
dump list.json
)";

// From the start to the Fort's page (dumped as `pageDump`) and through its
// installation, up to the finished bar.
std::string InstallFort(const std::string& pageDump) {
    // Ends with a line break, so callers can append further commands directly.
    return std::string(TO_LIST) + "tap Addon:Fort\nwait 0.5\nframes 5\ndump " + pageDump +
           "\ntap OpenAddonInstallerButton\nwait 0.5\nawait " + INSTALLER_BAR + " 10\nframes 2\n";
}

std::string SpriteOf(const json& dump, const std::string& name) {
    const json* image = TestSupport::ComponentOf(dump, name, "Image");
    // A missing object, or an image without a sprite, gives an empty string. The callers' prefix
    // checks then fail as ordinary expectations instead of reading through a null pointer.
    return image && image->contains("sprite") ? (*image)["sprite"].get<std::string>() : "";
}

// Runs of the catalogue scene on one data folder (kept across runs).
class CatalogueUrlTest : public ::testing::Test {
protected:
    AppRun Run(const std::string& script, std::vector<std::string> more, const std::string& seed = "1") {
        // The seed is already in this list, which is why RunApp is told not to pass one of its
        // own.
        std::vector<std::string> arguments{"--ads-sandbox", NO_FILL_SANDBOX, "--game-handler", "none",
                                           "--data-dir", data.Path().string(), "--seed", seed,
                                           "--assets", assets.Path()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return TestSupport::RunApp({.script = script, .arguments = arguments, .passSeed = false});
    }
    // An address at which nobody listens, so a fetch is refused at once instead of running into a
    // timeout.
    static std::string Down() {
        return "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/cat/";
    }

    TestSupport::NoProxyForLoopback noProxy;
    // GoogleTest builds a new fixture for each test, so every test starts with its own folder
    // while the runs inside it share that folder.
    TestSupport::TempDir data;
    QuickTimeoutAssets assets;
};

}  // namespace

TEST_F(CatalogueUrlTest, AFetchedCatalogueIsListedWithItsOwnTextsAndInstallsFromItsServer) {
    StaticSite site;
    PutCatalogueFolder(site);
    // Declared after the site whose handler it uses, so it is destroyed before the site.
    LoopbackServer server(site.Handler());
    // The address has no final slash here, while the other tests give one. Both forms have to lead
    // to /cat/addons.json.
    AppRun run = Run(InstallFort("page.json") + R"(dump installer.json
)",
                     {"--catalogue-url", server.Url("/cat")}, SeedWhere(true, 1));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.CountLog("Catalogue updated"), 1);
    json list = Dump(run, "list.json");
    EXPECT_EQ(Find(list, "Addon:Castle"), nullptr) << "the built-in catalogue is not shown";
    EXPECT_EQ(TextOf(list, "Addon:Fort/AddonNameText"), "Stone Fort");
    // A path under the data folder's cache shows that the row draws the downloaded picture, not
    // one from the assets.
    EXPECT_EQ(SpriteOf(list, "Addon:Fort/AddonIcon").rfind(data.Path().string() + "/cache/pictures/", 0), 0u);
    json page = Dump(run, "page.json");
    EXPECT_EQ(TextOf(page, "NameText"), "Stone Fort");
    EXPECT_EQ(TextOf(page, "DecriptionText"), "Walls and towers.");
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
    EXPECT_EQ(ReadFile(data.Path().string() + "/" + COPY), ReadFile(SHIPPED + "package/" + COPY));
    std::vector<std::string> targets;
    for (const auto& request : server.Requests()) targets.push_back(request.target);
    // The exact list also fixes the order and rules out repeated requests. No package address is
    // given, so the add-on's file has to come from beside the catalogue.
    EXPECT_EQ(targets, (std::vector<std::string>{"/cat/addons.json", "/cat/icons/castle.png",
                                                 "/cat/screenshots/castle_1.png", "/cat/" + COPY}));
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

// Without a connection the cached catalogue (or the built-in one) serves at
// once: the splash ends on the same frame as without a catalogue address,
// whether nobody listens or the server never answers.
TEST_F(CatalogueUrlTest, WithoutAConnectionTheCachedCatalogueServesAndTheSplashDoesNotWait) {
    // The baseline: a run without a catalogue address gives the frame on which the splash should
    // end in the runs below. All of them use the default seed, so the frames can be compared.
    AppRun plain = Run(TO_LIST, {});
    ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
    const int splashEnd = Dump(plain, "splash.json")["frame"];

    // Has to come before any successful fetch in this test, while the data folder holds no cached
    // catalogue and only the built-in one can serve.
    AppRun noCache = Run(TO_LIST, {"--catalogue-url", Down()});
    ASSERT_EQ(noCache.exitCode, 0) << noCache.stderrText;
    EXPECT_NE(Find(Dump(noCache, "list.json"), "Addon:Castle"), nullptr) << "the built-in catalogue serves";
    EXPECT_EQ(noCache.CountLog("cannot be fetched: Cannot connect to destination host"), 1);

    // Declared outside the block because the offline run needs the same address after the server
    // has been destroyed at the block's end.
    std::string url;
    {
        StaticSite site;
        PutCatalogueFolder(site);
        LoopbackServer server(site.Handler());
        url = server.Url("/cat/");
        ASSERT_EQ(Run(TO_LIST, {"--catalogue-url", url}).exitCode, 0);
    }
    // Cached now, the pictures too; the server has gone.
    AppRun offline = Run(TO_LIST, {"--catalogue-url", url});
    ASSERT_EQ(offline.exitCode, 0) << offline.stderrText;
    EXPECT_EQ(offline.CountLog("cannot be fetched: Cannot connect to destination host"), 1);
    json list = Dump(offline, "list.json");
    EXPECT_EQ(TextOf(list, "Addon:Fort/AddonNameText"), "Stone Fort");
    EXPECT_EQ(SpriteOf(list, "Addon:Fort/AddonIcon").rfind(data.Path().string() + "/cache/pictures/", 0), 0u);
    EXPECT_EQ(Dump(offline, "splash.json")["frame"], splashEnd);
    EXPECT_EQ(Dump(noCache, "splash.json")["frame"], splashEnd);

    // A server that takes the connection and never answers.
    LoopbackServer silent([](const LoopbackRequest&, LoopbackConnection& connection) {
        // Sends nothing and holds the connection open until the application gives up and closes
        // it, or until Pause returns false.
        while (!connection.PeerClosed() && connection.Pause(5ms)) {
        }
    });
    // The Fort's catalogue is in the data folder by now, but it was fetched from another address,
    // so the built-in catalogue is expected here.
    AppRun stalled = Run(TO_LIST, {"--catalogue-url", silent.Url("/cat/")});
    ASSERT_EQ(stalled.exitCode, 0) << stalled.stderrText;
    EXPECT_EQ(Dump(stalled, "splash.json")["frame"], splashEnd);
    EXPECT_NE(Find(Dump(stalled, "list.json"), "Addon:Castle"), nullptr) << "nothing cached for this address";
    EXPECT_EQ(stalled.CountLog("cannot be fetched: Request timeout"), 1);
}

// A copy that no longer matches the catalogue's checksum shows an update on
// its row and its page; installing replaces it, and the badge goes.
TEST_F(CatalogueUrlTest, AnOutdatedCopyShowsAnUpdateUntilItIsInstalledAgain) {
    // The file is put in place before the application starts, and its folder has to exist before
    // it can be written. Its text cannot match CASTLE_SHA256, so it counts as installed but
    // outdated.
    std::filesystem::create_directories(data.Path() / "addons");
    TestSupport::WriteFile((data.Path() / COPY).string(), "an older release of the castle");
    StaticSite site;
    PutCatalogueFolder(site);
    LoopbackServer server(site.Handler());
    // The page is dumped twice, before the installation and after returning from the installer, so
    // the same page is seen with the badge and without it.
    AppRun run = Run(InstallFort("page_before.json") + R"(tap ReturnButton
wait 0.5
frames 5
dump page_after.json
)",
                     {"--catalogue-url", server.Url("/cat/")}, SeedWhere(true, 1));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(Visible(Dump(run, "list.json"), "Addon:Fort/AddonIcon/UpdateBadge"));
    EXPECT_TRUE(Visible(Dump(run, "page_before.json"), "AddonInfo/SafeZone/InstalledState/UpdateBadge"));
    json after = Dump(run, "page_after.json");
    EXPECT_TRUE(Visible(after, "AddonInfo/SafeZone/InstalledState"));
    // Stricter than being hidden: no object of that name may be left in the dump, while the
    // installed mark checked above stays visible.
    EXPECT_EQ(Find(after, "UpdateBadge"), nullptr);
    EXPECT_EQ(ReadFile(data.Path().string() + "/" + COPY), ReadFile(SHIPPED + "package/" + COPY));
}
