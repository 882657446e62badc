/*
 * Runs the catalogue fetch end to end over loopback HTTP. StaticSite holds the text and its tag,
 * RemoteCatalogue::Update fetches them while the fixture ticks the world, and the tests then look
 * at the list in use, the cache folder, the log and the requests the server saw. The cache is a
 * pair of files that belong together: the catalogue text, and a record whose tag goes out as
 * If-None-Match on the next fetch as long as the text can still be read. A fetched catalogue
 * replaces the list and the cached copy only after it has passed the size, parse and entry checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_list_asset.h"
#include "catalogue/remote_catalogue.h"
#include "engine/io/log.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/static_site.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using TestSupport::LoopbackServer;
using TestSupport::ReadFile;
using TestSupport::StaticSite;

// The default icon is a relative address, which is accepted, so a test that is not about icons
// gets no warning from them.
std::string Entry(const std::string& key, const std::string& fileKey, const std::string& icon = "icons/a.png") {
    return nlohmann::json{{"key", key}, {"fileKey", fileKey}, {"icon", icon}}.dump();
}

// The text is joined by hand from finished entries, so a test can compare the cached file with it
// byte for byte.
std::string Catalogue(const std::vector<std::string>& entries) {
    std::string text = R"({"addons": [)";
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
    return text + "]}";
}

// Keeps the list's order, so comparing the result checks the order of the add-ons as well as their
// keys.
std::vector<std::string> Keys(const AddonDataList& list) {
    std::vector<std::string> keys;
    for (const auto& addon : list.Addons()) keys.push_back(addon->Key());
    return keys;
}

// A catalogue folder /cat/ on a loopback server, and a world whose catalogue
// comes from it.
class RemoteCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { Asset().SetRemoteSource(Source()); }

    RemoteCatalogueSource Source() const { return {server.Url("/cat/"), server.Url("/files/")}; }
    AddonDataListAsset& Asset() { return test.world.System<AddonDataListAsset>(); }
    // The fetch moves on as the world ticks, so the helper ticks until the task is done, for at
    // most 600 frames. A fetch that hangs thus fails the test instead of blocking it, and Result
    // is read only from a completed task.
    void Update(const RemoteCatalogueSource& source) {
        auto task = RemoteCatalogue::Update(test.world, source);
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) test.world.Tick();
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
    void Update() { Update(Source()); }
    std::string CacheFolder() {
        return test.world.Paths().persistentDataFolder + "/" + RemoteCatalogue::CACHE_FOLDER;
    }
    std::string CachedText() { return ReadFile(CacheFolder() + "/" + RemoteCatalogue::FILE_NAME); }
    nlohmann::json CachedSource() {
        return nlohmann::json::parse(ReadFile(CacheFolder() + "/" + RemoteCatalogue::SOURCE_FILE));
    }
    // What the cache folder holds besides the copy and its record: nothing.
    std::vector<std::string> StrayFiles() {
        std::vector<std::string> stray;
        std::error_code error;
        // With the error_code overload a folder that does not exist gives an empty range instead
        // of an exception, so this also works when nothing was ever cached.
        for (const auto& file : fs::directory_iterator(CacheFolder(), error)) {
            std::string name = file.path().filename().string();
            if (name != RemoteCatalogue::FILE_NAME && name != RemoteCatalogue::SOURCE_FILE) stray.push_back(name);
        }
        return stray;
    }

    // Members are built from top to bottom and destroyed in reverse. The site must come before the
    // server, which takes its handler, and the server goes away before the site it answers from.
    TestSupport::NoProxyForLoopback noProxy;
    StaticSite site;
    LoopbackServer server{site.Handler()};
    TestSupport::TestWorld test;
    Engine::LogCapture log;
};

TEST_F(RemoteCatalogueTest, AFirstFetchIsCachedAndServesTheNextListWhileOldRecordsLive) {
    const std::string text = Catalogue({Entry("A", "addons/a.addonpkg"), Entry("B", "addons/b.addonpkg")});
    // The inner quotes belong to the tag, as HTTP writes an ETag with them. They must come back
    // unchanged in the record and in the next request.
    site.Put("/cat/addons.json", text, "\"a\"");
    std::shared_ptr<const AddonDataList> builtIn = Asset().List();
    ASSERT_FALSE(builtIn->Addons().empty());
    // Holding the record by its own shared pointer is what is tested here: the update below
    // replaces the list it came from.
    std::shared_ptr<const AddonData> inUse = builtIn->Addons()[0];

    Update();

    EXPECT_EQ(Keys(*Asset().List()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(inUse->Key(), "Castle");  // a record in use outlives its catalogue
    EXPECT_EQ(log.Count("Catalogue updated"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    const AddonRemoteParts* remote = Asset().List()->Addons()[0]->Remote();
    ASSERT_TRUE(remote);
    // The icon address is the catalogue's folder plus the entry's relative path, while packages
    // come from the second address of the source.
    EXPECT_EQ(remote->iconUrl, server.Url("/cat/icons/a.png"));
    EXPECT_EQ(remote->packageFolder, server.Url("/files/"));
    EXPECT_EQ(CachedText(), text);
    EXPECT_EQ(CachedSource()["etag"], "\"a\"");
    EXPECT_TRUE(StrayFiles().empty());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/cat/addons.json");
    // Nothing is cached yet, so there is no tag to send and the request is unconditional.
    EXPECT_EQ(server.Requests()[0].Header("If-None-Match"), "");

    // The next start reads the cached copy, but only for the address it came from.
    auto cached = RemoteCatalogue::ReadCached(test.world.Paths(), Source());
    ASSERT_TRUE(cached);
    EXPECT_EQ(Keys(*cached), (std::vector<std::string>{"A", "B"}));
    // The cached copy is tied to its source: asking with other addresses gives null although a
    // good copy is on the disk.
    EXPECT_FALSE(RemoteCatalogue::ReadCached(test.world.Paths(), {server.Url("/other/"), server.Url("/other/")}));
}

TEST_F(RemoteCatalogueTest, AnUnchangedCatalogueCostsOneShortAnswerAndChangesNothing) {
    const std::string text = Catalogue({Entry("A", "addons/a.addonpkg")});
    site.Put("/cat/addons.json", text, "\"a\"");
    Update();
    std::shared_ptr<const AddonDataList> first = Asset().List();

    Update();

    ASSERT_EQ(server.Requests().size(), 2u);
    // The tag of the first answer is sent back, which lets the server say that nothing has changed
    // instead of sending the text again.
    EXPECT_EQ(server.Requests()[1].Header("If-None-Match"), "\"a\"");
    // Compares pointers, not contents: the very same list must stay in use, so an equal list
    // parsed anew would fail here.
    EXPECT_EQ(Asset().List(), first);
    // The one line is from the first fetch; the second adds none.
    EXPECT_EQ(log.Count("Catalogue updated"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(CachedText(), text);
    EXPECT_TRUE(StrayFiles().empty());
}

// The new list takes the server's order, C before A, and is not merged into the old one. Text and
// tag must change together, or a later request would send a tag that does not describe the cached
// text.
TEST_F(RemoteCatalogueTest, AChangedCatalogueReplacesTheCachedCopy) {
    site.Put("/cat/addons.json", Catalogue({Entry("A", "addons/a.addonpkg")}), "\"a\"");
    Update();
    const std::string changed = Catalogue({Entry("C", "addons/c.addonpkg"), Entry("A", "addons/a.addonpkg")});
    site.Put("/cat/addons.json", changed, "\"b\"");

    Update();

    EXPECT_EQ(Keys(*Asset().List()), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(log.Count("Catalogue updated"), 2);
    EXPECT_EQ(CachedText(), changed);
    EXPECT_EQ(CachedSource()["etag"], "\"b\"");
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(RemoteCatalogueTest, AServerThatIsDownLogsOneWarningAndKeepsTheCatalogueInUse) {
    const std::string down = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/cat/";
    // The asset gets the same dead address as the fetch below, so the list in use and the update
    // speak of one source.
    Asset().SetRemoteSource({down, down});
    std::shared_ptr<const AddonDataList> inUse = Asset().List();

    Update({down, down});

    EXPECT_EQ(Asset().List(), inUse);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("The catalogue " + down + "addons.json cannot be fetched: Cannot connect to destination host"));
    EXPECT_FALSE(fs::exists(CacheFolder() + "/" + RemoteCatalogue::FILE_NAME));
    EXPECT_TRUE(StrayFiles().empty());
}

// Each bad answer after a good catalogue: one error line, and the catalogue
// in use, the cached copy and its validators stay as they were.
TEST_F(RemoteCatalogueTest, BadCataloguesChangeNothing) {
    struct Case {
        std::string body;
        // Part of the expected log line, which is searched for as a substring.
        std::string error;
    };
    // The fourth body is well formed, but its one entry is skipped for its path, so it ends as a
    // catalogue without entries. The last is valid JSON padded with 9 MiB of blanks; it must be
    // refused for its size and not for its empty list, so the size limit has to take effect first.
    const std::vector<Case> cases{
        {"{\"addons\": [", "Add-on catalogue is not valid JSON"},
        {R"({"items": []})", "Add-on catalogue has no \"addons\" list"},
        {R"({"addons": []})", "Add-on catalogue has no entries"},
        {Catalogue({Entry("X", "../../preferences.json")}), "Add-on catalogue has no entries"},
        {R"({"addons": [)" + std::string(9 << 20, ' ') + "]}", "is larger than 8 MiB"},
    };
    const std::string good = Catalogue({Entry("A", "addons/a.addonpkg")});
    site.Put("/cat/addons.json", good, "\"a\"");
    Update();
    std::shared_ptr<const AddonDataList> inUse = Asset().List();
    int tag = 0;
    for (const Case& c : cases) {
        // Counts start afresh for each body, so exactly one error line can be asked for.
        log.Clear();
        // A new tag each time, bad1 to bad5, differs from the cached "a", so the server sends the
        // body rather than answering that nothing has changed.
        site.Put("/cat/addons.json", c.body, "\"bad" + std::to_string(++tag) + "\"");
        Update();
        EXPECT_EQ(Asset().List(), inUse) << c.error;
        EXPECT_EQ(log.Count(c.error), 1) << c.error;
        EXPECT_EQ(log.Count("Catalogue updated"), 0) << c.error;
        EXPECT_EQ(CachedText(), good) << c.error;
        // The tag must still be that of the good text. Were a bad answer's tag stored, the next
        // request could be told that the bad body is unchanged.
        EXPECT_EQ(CachedSource()["etag"], "\"a\"") << c.error;
        EXPECT_TRUE(StrayFiles().empty()) << c.error;
    }
}

// No key of a fetched catalogue may name a file outside addons/ (the
// preferences, the analytics file, the cache), and no picture address may
// leave the catalogue's folder: such entries or pictures go, one line each.
TEST_F(RemoteCatalogueTest, KeysAndAddressesThatLeaveTheirFolderAreSkippedOneByOne) {
    // Of the seven entries four are dropped for their path: one climbs out of addons/ after
    // starting in it, one lies elsewhere, one is absolute and one names the folder but no file.
    // The last two have good paths and bad icons, so they stay and lose just the picture.
    site.Put("/cat/addons.json",
             Catalogue({Entry("Good", "addons/good.addonpkg"), Entry("Traversal", "addons/../preferences.json"),
                        Entry("Outside", "cache/catalogue/addons.json"), Entry("Absolute", "/etc/passwd"),
                        Entry("Folder", "addons/"), Entry("AbsoluteIcon", "addons/x.addonpkg", "https://elsewhere/x.png"),
                        Entry("UpIcon", "addons/y.addonpkg", "../x.png")}),
             "\"a\"");
    Update();
    ASSERT_EQ(Keys(*Asset().List()), (std::vector<std::string>{"Good", "AbsoluteIcon", "UpIcon"}));
    EXPECT_EQ(log.Count("does not name a file under addons/; skipped"), 4);
    EXPECT_EQ(log.Count("icon address is not relative to the catalogue"), 2);
    // Index 1 is AbsoluteIcon: a refused icon leaves an empty address, and the add-on itself
    // remains listed.
    EXPECT_EQ(Asset().List()->Addons()[1]->Remote()->iconUrl, "");
    EXPECT_EQ(log.Count("Catalogue updated"), 1);
}

// A cached copy spoilt on the disk is not used, and the next fetch asks for
// the whole catalogue instead of hearing that it has not changed.
TEST_F(RemoteCatalogueTest, ASpoiltCachedCopyIsFetchedAgainWhole) {
    const std::string text = Catalogue({Entry("A", "addons/a.addonpkg")});
    site.Put("/cat/addons.json", text, "\"a\"");
    Update();
    // Only the text is spoilt; the record beside it still holds the tag "a". The second request
    // must leave that tag out, since an unchanged answer would leave no usable text at all.
    TestSupport::WriteFile(CacheFolder() + "/" + RemoteCatalogue::FILE_NAME, "{\"addons\": [");

    EXPECT_FALSE(RemoteCatalogue::ReadCached(test.world.Paths(), Source()));
    Update();

    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].Header("If-None-Match"), "");
    EXPECT_EQ(CachedText(), text);
    // The text is the same as before, yet fetching it whole counts as an update.
    EXPECT_EQ(log.Count("Catalogue updated"), 2);
}

}  // namespace
