/*
 * Runs FileLoader with a loopback web server as its package folder and checks both ends: the
 * result and files on the loader's side, the recorded requests on the server's. A test first fills
 * the site, then starts a server with its handler and passes it to ServeFrom, which needs the
 * server's address. After that a load goes through the same Load call and task as a copy from
 * disk. The cases cover escaping of keys, refusal before any request, resuming, giving up and
 * canceling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/web/web_request_system.h"
#include "install/loaders/file_loader.h"
#include "platform/analytics_capture.h"
#include "tests/install/loaders/loader_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/static_site.h"

using namespace Scripts::FileLoaders;
using namespace LoaderTests;
using namespace std::chrono_literals;
using Platform::AnalyticsCapture;
using Platform::AnalyticsRecord;
using TestSupport::LoopbackConnection;
using TestSupport::LoopbackRequest;
using TestSupport::LoopbackServer;
using TestSupport::ReadFile;
using TestSupport::StaticSite;

namespace {

// A FileLoader whose package folder is a loopback web server.
class HttpFileLoaderTest : public LoaderFixture {
protected:
    // Has to run before Load, since it replaces the package path and the web request settings of
    // the fixture's world.
    void ServeFrom(const LoopbackServer& server) {
        test.world.Paths().streamingAssetsPath = server.Url("/package/");
        test.world.System<Engine::WebRequestSystem>().SetSettings(Engine::WebRequestSettings{2, 1});
    }
    LoadResult LoadToEnd(FileLoader& loader, Engine::CancellationToken token = {}) {
        auto task = loader.Load(token);
        RunUntilDone(task, 400);
        return task.Result();
    }

    TestSupport::NoProxyForLoopback noProxy;
    // The site is a fixture member while the servers are locals of the tests, so a server is
    // destroyed before the site its handler came from.
    StaticSite site;
};

}  // namespace

// '?', '#' and '%' in a key are parts of the file's name, not of the address.
TEST_F(HttpFileLoaderTest, CopiesAFileWhoseKeyHoldsAddressSyntax) {
    const std::string body = Contents(2 * MIB);
    // Percent-encoding turns '?' into %3F, '#' into %23 and '%' into %25, so "what?#100%" is
    // requested as "what%3F%23100%25". The slash stays a separator. The file on disk keeps the
    // plain key as its name.
    site.Put("/package/addons/what%3F%23100%25.addonpkg", body);
    LoopbackServer server(site.Handler());
    ServeFrom(server);
    FileLoader loader("addons/what?#100%.addonpkg");
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print two bodies of 2 MiB.
    EXPECT_TRUE(ReadFile(loader.PathToFile()) == body);
    EXPECT_EQ(FilesUnder(DataPath()), std::vector<std::string>{"addons/what?#100%.addonpkg"});
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/package/addons/what%3F%23100%25.addonpkg");
}

TEST_F(HttpFileLoaderTest, KeysLeavingTheirFolderAreRefusedBeforeAnyRequest) {
    LoopbackServer server(site.Handler());
    ServeFrom(server);
    for (const char* key : {"../outside.addonpkg", "addons/../../x.addonpkg", "/etc/passwd", ""}) {
        FileLoader loader(key);
        EXPECT_FALSE(loader.IsLoaded()) << key;
        EXPECT_EQ(LoadToEnd(loader), LoadResult::InternalError) << key;
    }
    // The result alone would not prove the refusal, as a 404 answer also gives InternalError. The
    // empty request list shows that no key reached the server.
    EXPECT_TRUE(server.Requests().empty());
}

// The temporary file of one Load call carries the pieces of a broken
// transfer; only the whole body is moved into place.
TEST_F(HttpFileLoaderTest, ABrokenTransferResumesInsideOneLoad) {
    const std::string body = Contents(3 * MIB);
    site.Put("/package/addons/a.addonpkg", body, "\"e1\"");
    // Two answers break off after 1 MiB each. The second request therefore starts at byte 1048576
    // and the third at 2097152, and the third brings the last of the 3 MiB.
    site.BreakAnswers(2, MIB);
    LoopbackServer server(site.Handler());
    ServeFrom(server);
    AnalyticsCapture analytics;
    FileLoader loader("addons/a.addonpkg");
    std::vector<float> progress;
    auto progressUpdate = loader.OnProgressUpdate().Connect([&](float p) { progress.push_back(p); });
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    EXPECT_TRUE(ReadFile(loader.PathToFile()) == body);
    EXPECT_EQ(FilesUnder(DataPath()), std::vector<std::string>{"addons/a.addonpkg"});
    // Breaks that the load recovers from are not reported.
    EXPECT_EQ(analytics.Count(), 0);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Header("Range"), "bytes=1048576-");
    EXPECT_EQ(requests[2].Header("Range"), "bytes=2097152-");
    // Progress must not fall back at a resume, since the bytes already stored still count.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
}

TEST_F(HttpFileLoaderTest, ABodyBrokenMoreThanThreeTimesIsAConnectionErrorWithAnEvent) {
    site.Put("/package/addons/a.addonpkg", Contents(MIB));
    // More broken answers are prepared than the load will ask for, so it is the loader that gives
    // up: one first request and three further tries make the four counted below.
    site.BreakAnswers(10, 1000);
    LoopbackServer server(site.Handler());
    ServeFrom(server);
    AnalyticsCapture analytics;
    FileLoader loader("addons/a.addonpkg");
    EXPECT_EQ(LoadToEnd(loader), LoadResult::ConnectionError);
    EXPECT_TRUE(FilesUnder(DataPath()).empty());
    EXPECT_EQ(server.Requests().size(), 4u);
    auto events = analytics.Records(AnalyticsRecord::Type::Event);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Connection error");
    // The total of 1 shows that the event comes without an error report.
    EXPECT_EQ(analytics.Count(), 1);
}

TEST_F(HttpFileLoaderTest, CancellingAStalledTransferLeavesNothing) {
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& connection) {
        // Promises 100000 bytes and sends 10, so the client is left waiting in the middle of a
        // body.
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nsome bytes");
        connection.Pause(30s);
    });
    ServeFrom(server);
    // Replaces the settings that ServeFrom has just made, so it must come after that call.
    test.world.System<Engine::WebRequestSystem>().SetSettings(Engine::WebRequestSettings{2, 30});
    AnalyticsCapture analytics;
    Engine::CancellationTokenSource source;
    FileLoader loader("addons/a.addonpkg");
    auto task = loader.Load(source.Token());
    for (int i = 0; i < 3; ++i) test.world.Tick();
    ASSERT_TRUE(loader.IsLoading());
    source.Cancel();
    // Far fewer rounds than LoadToEnd allows: a cancel has to end the load promptly, not when the
    // server's pause is over.
    RunUntilDone(task, 5);
    EXPECT_EQ(task.Result(), LoadResult::Cancel);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(FilesUnder(DataPath()).empty());
    EXPECT_EQ(analytics.Count(), 0);
}
