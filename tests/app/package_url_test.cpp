/*
 * Runs the whole app with its add-on package address pointed at loopback servers, and checks what
 * the installer makes of good, broken, stalled and refused downloads. Each test sets up a server,
 * lets the fixture run a tap script against its address, and then reads what the finished run
 * left: the page dump, the files in the data folder, the log and the analytics records. Servers
 * live on the test's stack, so they outlast the run they serve. Successful installs are compared
 * byte for byte with the shipped package, and failures are told apart by exception line, event and
 * error report.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/install_runs.h"
#include "tests/support/app_runner.h"
#include "tests/support/dump_query.h"
#include "tests/support/loopback_server.h"
#include "tests/support/network_namespace.h"
#include "tests/support/scoped_env.h"
#include "tests/support/static_site.h"
#include "tests/support/test_certificate.h"

namespace {

using namespace std::chrono_literals;
using namespace InstallRuns;
using nlohmann::json;
using TestSupport::AppRun;
using TestSupport::Dump;
using TestSupport::HttpAnswer;
using TestSupport::LoopbackConnection;
using TestSupport::LoopbackRequest;
using TestSupport::LoopbackServer;
using TestSupport::ReadFile;
using TestSupport::StaticSite;

// Serves both as the body the sites send and as the expected content after an install, so the
// tests hold whatever the package contains.
const std::string LOCAL_COPY = std::string(ADDON_SOURCE_DIR) + "/assets/package/" + COPY;

// The installer from the add-on page, until its bar has run.
const std::string INSTALL = std::string(R"(tap OpenAddonInstallerButton
wait 0.5
await )") + INSTALLER_BAR + R"( 10
frames 2
dump installer.json
)";

// Parses one JSON value per line and skips blank ones, so empty output gives an empty vector. A
// malformed line makes json::parse throw, which fails the test.
std::vector<json> AnalyticsOf(const AppRun& run) {
    std::vector<json> records;
    std::istringstream lines(run.ReadOutput("analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) records.push_back(json::parse(line));
    return records;
}

class PackageUrlTest : public ::testing::Test {
protected:
    // The package address is given as a folder with its trailing slash; the app appends the file
    // name, as the request target "/package/" + COPY in the first test shows.
    AppRun Install(const std::string& packageUrl, const std::string& script = INSTALL,
                   std::vector<std::string> launcher = {}) {
        return RunInstall(script, SeedWhere(true, 1), {"--package-url", packageUrl, "--assets", assets.Path()}, "none",
                          std::move(launcher));
    }
    // No copy and no temporary file stands in the data folder's add-ons.
    static void ExpectNoCopy(const AppRun& run) {
        const std::string folder = run.DataDir() + "/addons";
        // A run that never created the folder passes; directory_iterator would throw on a missing
        // path.
        if (!std::filesystem::exists(folder)) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) ADD_FAILURE() << entry.path();
    }

    TestSupport::NoProxyForLoopback noProxy;
    QuickTimeoutAssets assets;
};

}  // namespace

TEST_F(PackageUrlTest, InstallsFromAWebServerByteForByte) {
    StaticSite site;
    site.Put("/package/" + COPY, ReadFile(LOCAL_COPY));
    LoopbackServer server(site.Handler());
    AppRun run = Install(server.Url("/package/"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
    EXPECT_EQ(ReadFile(run.DataDir() + "/" + COPY), ReadFile(LOCAL_COPY));
    // A single request proves that an undisturbed download is neither retried nor fetched twice.
    // It is an ASSERT because the next line indexes the list.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/package/" + COPY);
    EXPECT_TRUE(AnalyticsOf(run).empty());
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.message;
}

TEST_F(PackageUrlTest, ABrokenTransferIsResumed) {
    StaticSite site;
    site.Put("/" + COPY, ReadFile(LOCAL_COPY), "\"castle-1\"");
    // Two answers break off after 100 bytes each, so the second request must ask for the rest from
    // byte 100 and the third from byte 200, which then completes the file.
    site.BreakAnswers(2, 100);
    LoopbackServer server(site.Handler());
    AppRun run = Install(server.Url("/"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
    EXPECT_EQ(ReadFile(run.DataDir() + "/" + COPY), ReadFile(LOCAL_COPY));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Header("Range"), "bytes=100-");
    EXPECT_EQ(requests[2].Header("Range"), "bytes=200-");
    EXPECT_TRUE(AnalyticsOf(run).empty());
}

// The return button during a stalled transfer cancels the copy: the cancel
// page opens, the cancelled run ends with "Cancel", and nothing is left behind. Its disagree button starts a new
// installer whose request comes only after the first one was closed.
TEST_F(PackageUrlTest, ReturningDuringATransferAbortsIt) {
    StaticSite site;
    site.Put("/" + COPY, ReadFile(LOCAL_COPY));
    std::mutex mutex;
    std::condition_variable changed;
    int answers = 0;
    bool firstClosed = false, firstClosedBeforeSecond = false;
    LoopbackServer server([&](const LoopbackRequest& request, LoopbackConnection& connection) {
        std::unique_lock lock(mutex);
        // The first request gets the stalled transfer and later ones get the real site. The
        // counter is read and raised under the mutex.
        if (answers++ == 0) {
            // The lock is released while the transfer stalls. If it were held, a second handler
            // would have to wait for this one to end and would then find firstClosed set, however
            // early its request came.
            lock.unlock();
            // Promises 344 bytes but sends 15, so the client still expects 329 more and the
            // transfer stays open until the app itself closes it.
            connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 344\r\n\r\nthe first bytes");
            while (!connection.PeerClosed() && connection.Pause(5ms)) {
            }
            lock.lock();
            firstClosed = true;
            changed.notify_all();
            return;
        }
        // The close is noticed by polling every 5 ms, so the second request allows the first
        // handler up to 2 s to report it. On a timeout this stores false and the site still
        // answers, leaving the failure to the expectation after the run.
        firstClosedBeforeSecond = changed.wait_for(lock, 2s, [&] { return firstClosed; });
        lock.unlock();
        site.Handler()(request, connection);
    });
    AppRun run = Install(server.Url("/"), std::string(R"(tap OpenAddonInstallerButton
wait 0.5
tap ReturnButton
wait 0.5
dump cancel_page.json
)") + R"(tap DisagreeButton
wait 0.5
await )" + INSTALLER_BAR + R"( 10
frames 2
dump installer.json
)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(TestSupport::PagesIn(Dump(run, "cancel_page.json")), std::vector<std::string>{"CancelInstall"});
    EXPECT_TRUE(firstClosedBeforeSecond);
    EXPECT_TRUE(OpenButtonEnabled(Dump(run, "installer.json")));
    EXPECT_EQ(ReadFile(run.DataDir() + "/" + COPY), ReadFile(LOCAL_COPY));
    // The second installer's copy is the only entry allowed, so a temporary file left by the
    // cancelled transfer would show up as an extra name.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(run.DataDir() + "/addons"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"castle.addonpkg"});
    EXPECT_TRUE(AnalyticsOf(run).empty());
    // The cancelled run ends after its bar with "Cancel"; nothing else fails.
    EXPECT_EQ(ExceptionLines(run, "Cancel"), 1);
    for (const auto& line : run.log)
        if (line.message != "Cancel") { EXPECT_NE(line.level, "exception") << line.message; }
}

// Every row of the load results that a real failure reaches, with what it
// logs and reports.
TEST_F(PackageUrlTest, EachFailureEndsWithItsResultAndReports) {
    TestSupport::TempDir certificateDir;
    TestSupport::TestCertificate certificate(certificateDir.Path().string());
    // The bytes are captured by value because the returned handler outlives this call. They go out
    // raw whatever was requested, so the same helper can play a web server, a proxy or something
    // that is not HTTP.
    auto answer = [](std::string bytes) {
        return [bytes](const LoopbackRequest&, LoopbackConnection& connection) { connection.Send(bytes); };
    };
    StaticSite brokenEveryTime;
    brokenEveryTime.Put("/" + COPY, ReadFile(LOCAL_COPY));
    // The count must exceed the requests the app makes before giving up; a whole answer within the
    // run would turn the expected error into an install.
    brokenEveryTime.BreakAnswers(100, 50);
    // One row of the table. An empty event or report means that none may be recorded, and the two
    // are independent: the 500 row has only a report, the stalled row only an event, the 404 row
    // neither.
    struct Case {
        const char* name;
        TestSupport::LoopbackHandler handler;  // empty: nobody listens
        enum { Plain, Tls, NotTls, Proxy } kind;
        const char* result;                   // the installer's exception line
        std::optional<std::string> event;     // the "Connection error" event's Error
        std::optional<std::string> report;    // the error report's condition, before the address
    };
    const std::vector<Case> cases = {
        {"missing", answer(HttpAnswer(404, "")), Case::Plain, "InternalError", {}, {}},
        {"server error", answer(HttpAnswer(500, "")), Case::Plain, "UnknownError", {},
         "500 HTTP/1.1 500 Internal Server Error "},
        {"nobody listening", {}, Case::Plain, "ConnectionError", "Cannot connect to destination host", {}},
        {"empty answer", [](const LoopbackRequest&, LoopbackConnection&) {}, Case::Plain, "ConnectionError",
         "Received no data in response", {}},
        {"broken off", brokenEveryTime.Handler(), Case::Plain, "ConnectionError", "Failed to receive data", {}},
        {"stalled", [](const LoopbackRequest&, LoopbackConnection& c) { c.Pause(20s); }, Case::Plain,
         "ConnectionError", "Request timeout", {}},
        {"untrusted certificate", answer(HttpAnswer(200, "x")), Case::Tls, "InternalError", {}, {}},
        {"no TLS behind https", {}, Case::NotTls, "InternalError", {}, {}},
        {"proxy refusing the tunnel", answer("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n"), Case::Proxy,
         "InternalError", "502 HTTP/1.1 502 Bad Gateway", {}},
        {"not HTTP", answer("SSH-2.0-Server\r\n\r\n"), Case::Plain, "UnknownError", "Unsupported protocol",
         "0 Unsupported protocol "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LoopbackServer> server;
        // The default address has no listener. It stays in use for the row without a handler, and
        // as the destination behind the refusing proxy.
        std::string url = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/";
        // Declared inside the loop so that the settings last through this case's run and end
        // before the next case.
        std::optional<TestSupport::ScopedEnv> proxy, noProxyUpper, noProxyLower;
        if (c.kind == Case::NotTls) {
            server = LoopbackServer::Greeting(HttpAnswer(400, "not TLS"));
            url = "https" + server->Url("/").substr(4);
        } else if (c.kind == Case::Proxy) {
            server = std::make_unique<LoopbackServer>(c.handler);
            url = "https" + url.substr(4);
            proxy.emplace("https_proxy", server->Url(""));
            // The destination is a loopback address, so an exemption in either spelling of the
            // variable could keep the request from reaching the proxy.
            noProxyUpper.emplace("NO_PROXY", std::nullopt);
            noProxyLower.emplace("no_proxy", std::nullopt);
        } else if (c.handler) {
            server = std::make_unique<LoopbackServer>(c.handler, c.kind == Case::Tls ? &certificate : nullptr);
            url = server->Url("/");
        }
        AppRun run = Install(url);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(ExceptionLines(run, c.result), 1);
        EXPECT_FALSE(OpenButtonEnabled(Dump(run, "installer.json")));
        ExpectNoCopy(run);
        std::vector<json> events, reports;
        // Whatever is not an event lands in reports, which is why the type is checked again below.
        for (const json& record : AnalyticsOf(run)) (record["type"] == "event" ? events : reports).push_back(record);
        const std::string address = url + COPY;
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events[0]["name"], "Connection error");
            EXPECT_EQ(events[0]["parameters"]["Error"], *c.event);
            EXPECT_EQ(events[0]["parameters"]["UrlToFile"], address);
        }
        ASSERT_EQ(reports.size(), c.report ? 1u : 0u);
        if (c.report) {
            EXPECT_EQ(reports[0]["type"], "error");
            // The expected text ends in a space, and the full file address follows it directly.
            EXPECT_EQ(reports[0]["condition"], *c.report + address);
        }
    }
}

// The lookup happens in a network namespace without a network, so that it
// cannot leave the machine.
TEST_F(PackageUrlTest, AnUnresolvableHostIsAConnectionError) {
    std::vector<std::string> launcher = TestSupport::NetworkNamespace::Prefix();
    if (launcher.empty()) GTEST_SKIP() << "network namespaces are not available here (unshare -n / unshare -rn failed)";
    // The "invalid" top-level domain is reserved and never resolves. The script is spelled out
    // only to reach the launcher parameter behind it.
    AppRun run = Install("http://addon-package.invalid/", INSTALL, launcher);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(ExceptionLines(run, "ConnectionError"), 1);
    std::vector<json> records = AnalyticsOf(run);
    // Exactly one record also rules out an error report beside the event.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["parameters"]["Error"], "Cannot resolve destination host");
    ExpectNoCopy(run);
}
