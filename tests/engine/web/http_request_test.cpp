/*
 * Exercises downloads to a file against real servers on loopback: plain HTTP, HTTPS, a refusing
 * proxy, redirects, stalls and broken connections. A test sets up a server, sends a request
 * through the fixture, ticks the world until the request ends, and then compares the response
 * code, the error text, the target file, the bytes the observer was shown and the requests the
 * server recorded. Headers, target file and observer have to be set before sending. The name
 * lookup test stands apart from the fixture and starts itself again in a child process that has no
 * network.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/io/exceptions.h"
#include "engine/web/web_request.h"
#include "engine/web/web_request_body_observer.h"
#include "engine/web/web_request_system.h"
#include "tests/support/loopback_server.h"
#include "tests/support/network_namespace.h"
#include "tests/support/scoped_env.h"
#include "tests/support/static_site.h"
#include "tests/support/test_certificate.h"
#include "tests/support/test_world.h"

using namespace Engine;
using namespace std::chrono_literals;
using TestSupport::HttpAnswer;
using TestSupport::LoopbackConnection;
using TestSupport::LoopbackRequest;
using TestSupport::LoopbackServer;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::StaticSite;

namespace {

constexpr size_t MIB = 1 << 20;

// The pattern repeats after 23 bytes, which divides no power of two, so a piece written at the
// wrong chunk boundary does not match. For example 1 MiB leaves remainder 6, so with salt 'a' the
// byte at offset 1048576 is 'g', not 'a'.
std::string Contents(size_t size, char salt = 'a') {
    std::string contents(size, '\0');
    for (size_t i = 0; i < size; ++i) contents[i] = static_cast<char>(salt + i % 23);
    return contents;
}

// The body as an observer saw it: what followed the last restart.
class RecordingObserver : public WebRequestBodyObserver {
public:
    // Dropping the earlier bytes leaves just the body that counts, while the counter lets tests
    // tell a resumed transfer (0 restarts) from one that began again (1).
    void OnRestart() override {
        seen.clear();
        ++restarts;
    }
    void OnBytes(const char* data, size_t size) override { seen.append(data, size); }
    std::string seen;
    int restarts = 0;
};

class HttpRequestTest : public ::testing::Test {
protected:
    HttpRequestTest() { world.world.System<WebRequestSystem>().SetSettings(WebRequestSettings{2, 1}); }

    std::string Target() const { return world.dataDir / "target.bin"; }
    // Attaches everything before sending, because the setters throw afterwards. The observer is
    // whatever the member holds at this moment, so a test that wants a fresh one replaces the
    // member first. Requests sent one after another in a test write to the same target path. The
    // returned request is still running in general; the caller has to tick the world.
    std::unique_ptr<WebRequest> Send(const std::string& url) {
        auto request = WebRequest::Get(url);
        request->SetDownloadHandlerFile(Target(), true);
        request->SetBodyObserver(observer);
        request->SendWebRequest();
        return request;
    }
    // The progress each frame reads until the request ends (at most 400 frames).
    std::vector<float> ProgressUntilDone(WebRequest& request) {
        std::vector<float> progress;
        while (!request.IsDone() && progress.size() < 400) {
            progress.push_back(request.DownloadProgress());
            world.world.Tick();
        }
        return progress;
    }
    // Frames until the request ends; each waits at most a little for it.
    int RunToEnd(WebRequest& request, int maxFrames = 400) {
        int frames = 0;
        while (!request.IsDone() && frames < maxFrames) {
            world.world.Tick();
            ++frames;
        }
        EXPECT_TRUE(request.IsDone()) << request.Url();
        return frames;
    }

    // Declared ahead of the world, so it is destroyed after it: running workers are joined while
    // this setting is still in force.
    TestSupport::NoProxyForLoopback noProxy;
    TestSupport::TestWorld world;
    // Filled by the worker thread, which is why tests look at it after waiting for the request to
    // end.
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

}  // namespace

// A body in paced pieces: every frame on the virtual clock waits for the next
// piece, so progress grows frame by frame as a fraction of Content-Length.
TEST_F(HttpRequestTest, StreamsTheBodyWithProgressAndHeadersBothWays) {
    const std::string body = Contents(3 * MIB);
    StaticSite site;
    site.Put("/addons/a.bin", body, "\"v7\"");
    // 3 MiB in pieces of 256 KiB makes 12 pieces with 20 ms between them, enough for progress to
    // be sampled over many frames.
    site.SetPace(256 * 1024, 20ms);
    LoopbackServer server(site.Handler());

    auto request = WebRequest::Get(server.Url("/addons/a.bin"));
    request->SetDownloadHandlerFile(Target(), true);
    request->SetBodyObserver(observer);
    request->SetRequestHeader("X-Addon-Client", "tests");
    // A line break inside a value would start a second header line in the request, so it is
    // refused here, before anything is sent. An empty name is refused in the same way.
    EXPECT_THROW(request->SetRequestHeader("X-Bad", "a\r\nInjected: yes"), ArgumentException);
    EXPECT_THROW(request->SetRequestHeader("", "x"), ArgumentException);
    request->SendWebRequest();
    // Once the request is sent its headers are fixed; a late one raises an error instead of being
    // silently dropped.
    EXPECT_THROW(request->SetRequestHeader("X-Late", "x"), InvalidOperationException);

    std::vector<float> progress = ProgressUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    // The comparison is wrapped in EXPECT_TRUE so that a mismatch does not print megabytes of
    // body, as EXPECT_EQ would.
    EXPECT_TRUE(ReadFile(Target()) == body);
    EXPECT_TRUE(observer->seen == body);
    // Pauses of 20 ms are shorter than a frame's wait, so frames see more of
    // the body nearly every time (a frame whose piece came in just before the
    // previous reading reads the same). Frames that did not wait would
    // mostly read nothing new.
    int idleFrames = 0;
    for (size_t i = 1; i < progress.size(); ++i) {
        ASSERT_GE(progress[i], progress[i - 1]);
        EXPECT_LE(progress[i], 1.0f);
        if (progress[i] == progress[i - 1]) ++idleFrames;
    }
    // Fewer than a third of the readings may repeat the one before: with 12 readings 3 repeats
    // pass (9 < 12) and 4 fail (12 < 12 is false).
    EXPECT_LT(idleFrames * 3, static_cast<int>(progress.size()));
    // Half of the 12 pieces is the lower bound, which leaves room for frames that see two pieces
    // at once.
    EXPECT_GE(progress.size(), 6u);

    // Header names are matched without regard to case, and an absent header reads as an empty
    // string rather than raising an error.
    EXPECT_EQ(request->GetResponseHeader("etag"), "\"v7\"");
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(request->GetResponseHeaders().count("accept-ranges"), 1u);
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), "");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("x-addon-client"), "tests");
    EXPECT_EQ(server.Requests()[0].Header("Range"), "");
}

TEST_F(HttpRequestTest, WithoutALengthProgressStaysZeroUntilTheEnd) {
    const std::string body = Contents(600 * 1024);
    // With neither a Content-Length nor chunked encoding, HTTP ends the body where the connection
    // closes. There is no total to divide by, so progress cannot be a fraction until then. The 600
    // KiB go out as six pieces with a pause after each, which spreads them over several frames.
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& connection) {
        connection.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        for (size_t at = 0; at < body.size(); at += 100 * 1024) {
            connection.Send(body.substr(at, 100 * 1024));
            connection.Pause(20ms);
        }
    });
    auto request = Send(server.Url("/stream"));
    std::vector<float> progress = ProgressUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 200);
    // Makes sure there are several readings, since the loop below would pass on an empty list.
    EXPECT_GT(progress.size(), 2u);
    for (float p : progress) EXPECT_EQ(p, 0.0f);
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_TRUE(ReadFile(Target()) == body);
}

// Each way a transfer fails, made by a real server (or none), and the
// response code and error text it ends with.
TEST_F(HttpRequestTest, FailuresEndWithTheirCodeAndText) {
    TestSupport::TestCertificate certificate(world.dataDir.Path().string());
    // The bytes are captured by value because the handler is called long after this lambda's
    // argument is gone.
    auto answer = [](std::string bytes) {
        return [bytes](const LoopbackRequest&, LoopbackConnection& connection) { connection.Send(bytes); };
    };
    StaticSite brokenEveryTime;
    brokenEveryTime.Put("/a.bin", Contents(MIB));
    // Sets up far more broken answers than the request will ask for, so the request gives up
    // before the site does.
    brokenEveryTime.BreakAnswers(100, 1000);
    struct Case {
        const char* name;
        TestSupport::LoopbackHandler handler;  // empty: no server at all
        bool tls;
        bool greeting;  // the handler's bytes go out at once, before any request
        int64_t code;
        std::string error;  // "" : any text but the classified ones
        // Counts HTTP requests that reached the server. It is 0 where the TLS handshake fails,
        // since no request is sent before the handshake has succeeded.
        size_t requests;
    };
    // An HTTP error status is kept as the code, with the status line as the text; failures below
    // HTTP end with code 0. Just the broken body is asked for again: the first request and three
    // continuations make 4. A connection closed without an answer and a stalled one are not
    // repeated.
    const std::vector<Case> cases = {
        {"missing file", answer(HttpAnswer(404, "gone")), false, false, 404, "HTTP/1.1 404 Not Found", 1},
        {"server error", answer(HttpAnswer(500, "oops")), false, false, 500, "HTTP/1.1 500 Internal Server Error", 1},
        {"bad gateway answer", answer(HttpAnswer(502, "")), false, false, 502, "HTTP/1.1 502 Bad Gateway", 1},
        {"forbidden", answer(HttpAnswer(403, "")), false, false, 403, "HTTP/1.1 403 Forbidden", 1},
        {"nobody listening", {}, false, false, 0, "Cannot connect to destination host", 0},
        {"closed without an answer", [](const LoopbackRequest&, LoopbackConnection&) {}, false, false, 0,
         "Received no data in response", 1},
        {"broken off every time", brokenEveryTime.Handler(), false, false, 0, "Failed to receive data", 4},
        {"stalled", [](const LoopbackRequest&, LoopbackConnection& c) { c.Pause(10s); }, false, false, 0,
         "Request timeout", 1},
        {"untrusted certificate", answer(HttpAnswer(200, "x")), true, false, 0, "SSL CA certificate error", 0},
        {"https to a server that is no TLS", {}, false, true, 0,
         "Unable to complete SSL connection", 0},
        {"not HTTP", answer("SSH-2.0-Server\r\n\r\n"), false, false, 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LoopbackServer> server;
        // Stands for the case with neither greeting nor handler: nothing listens on this port. The
        // other cases replace the address below.
        std::string url = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/a.bin";
        if (c.greeting) {
            server = LoopbackServer::Greeting(HttpAnswer(400, "not TLS"));
            url = "https" + server->Url("/a.bin").substr(4);
        } else if (c.handler) {
            server = std::make_unique<LoopbackServer>(c.handler, c.tls ? &certificate : nullptr);
            url = server->Url("/a.bin");
        }
        auto request = Send(url);
        RunToEnd(*request);
        EXPECT_EQ(request->ResponseCode(), c.code);
        if (!c.error.empty()) {
            EXPECT_EQ(request->Error(), c.error);
        } else {
            EXPECT_FALSE(request->Error().empty());
            // The exact text is left open here, but it must not be mistaken for one of the
            // classified failures, so none of their fragments may occur in it.
            for (const char* classified : {"Cannot", "Failed to receive", "Received no data", "SSL", "timeout", "502"})
                EXPECT_EQ(request->Error().find(classified), std::string::npos) << request->Error();
        }
        if (server) { EXPECT_EQ(server->Requests().size(), c.requests); }
        request->Dispose();
    }
}

TEST_F(HttpRequestTest, HttpsIsVerifiedAgainstTheExtraCertificateFile) {
    TestSupport::TestCertificate certificate(world.dataDir.Path().string());
    const std::string body = Contents(200 * 1024);
    StaticSite site;
    site.Put("/a.bin", body);
    LoopbackServer server(site.Handler(), &certificate);
    {
        // The variable holds for this block alone. The two blocks use the same world and server
        // and end differently, so the setting takes effect per request and not once per process.
        ScopedEnv trusted("ADDON_EXTRA_CA_FILE", certificate.CertificateFile());
        auto request = Send(server.Url("/a.bin"));
        RunToEnd(*request);
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Error(), "");
        EXPECT_TRUE(ReadFile(Target()) == body);
    }
    {
        // A file that holds no certificate trusts nothing more, and says so.
        ScopedEnv broken("ADDON_EXTRA_CA_FILE", world.dataDir / "missing.pem");
        auto request = Send(server.Url("/a.bin"));
        RunToEnd(*request);
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_EQ(request->Error(), "SSL CA certificate error");
    }
    // The second request failed during the handshake, so the server recorded just the first.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpRequestTest, AProxyRefusingTheTunnelAnswersForTheDestination) {
    LoopbackServer proxy([](const LoopbackRequest&, LoopbackConnection& connection) {
        connection.Send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
    });
    // Both spellings are unset for this test; an exemption for loopback in either one would let
    // the request bypass the proxy.
    ScopedEnv upper("NO_PROXY", std::nullopt), lower("no_proxy", std::nullopt);
    ScopedEnv https("https_proxy", proxy.Url(""));
    // The proxy refuses, so the destination (a closed port) is never reached.
    auto request = Send("https://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/a.bin");
    RunToEnd(*request);
    // The 502 is the proxy's answer and not the destination's, so it must not appear as the
    // response code. It goes into the error text instead, in front of the proxy's status line.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "502 HTTP/1.1 502 Bad Gateway");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    // For an https address the client first asks the proxy to open a tunnel with CONNECT; the
    // refusal comes before any GET is sent.
    EXPECT_EQ(proxy.Requests()[0].method, "CONNECT");
}

TEST_F(HttpRequestTest, RedirectsAreFollowedOnlyWhereSafe) {
    TestSupport::TestCertificate certificate(world.dataDir.Path().string());
    StaticSite site;
    site.Put("/final.bin", "the body");
    // Declared before the https server, whose handler refers to it, so it is destroyed after it.
    LoopbackServer plain([&](const LoopbackRequest& request, LoopbackConnection& connection) {
        // /hop/N redirects to /hop/N-1, /hop/0 to the file.
        if (request.target.rfind("/hop/", 0) == 0) {
            int n = std::stoi(request.target.substr(5));
            std::string next = n == 0 ? "/final.bin" : "/hop/" + std::to_string(n - 1);
            connection.Send(HttpAnswer(302, "moved", "Location: " + next + "\r\n"));
        } else if (request.target == "/to-ftp") {
            connection.Send(HttpAnswer(301, "", "Location: ftp://127.0.0.1/final.bin\r\n"));
        } else {
            site.Handler()(request, connection);
        }
    });
    LoopbackServer secure([&](const LoopbackRequest&, LoopbackConnection& connection) {
        connection.Send(HttpAnswer(307, "", "Location: " + plain.Url("/final.bin") + "\r\n"));
    }, &certificate);
    // The https server has to be trusted here, or the request would fail in the handshake and
    // never receive the redirect that is to be refused.
    ScopedEnv trusted("ADDON_EXTRA_CA_FILE", certificate.CertificateFile());
    struct Case {
        std::string url;
        int64_t code;
        std::string error;
    };
    // Five redirects are the limit. /hop/4 goes through 3, 2, 1 and 0 to the file, which makes
    // five. /hop/5 uses up its five on reaching /hop/0, whose own 302 would be the sixth, so the
    // request ends with that 302. A refused redirect keeps the code of the redirecting answer.
    const Case cases[] = {
        {plain.Url("/hop/4"), 200, ""},  // five redirects
        {plain.Url("/hop/5"), 302, "Too many redirects"},
        {secure.Url("/a.bin"), 307, "Redirect from https to http refused"},
        {plain.Url("/to-ftp"), 301, "Redirect to an address that is neither http nor https refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = Send(c.url);
        RunToEnd(*request);
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Error(), c.error);
        // The hop answers carry the body "moved", so this also shows that nothing of an
        // intermediate answer stays in the target file.
        if (c.code == 200) { EXPECT_EQ(ReadFile(Target()), "the body"); }
    }
    // The refused hop to http was never asked for.
    size_t finals = 0;
    for (const auto& r : plain.Requests()) finals += r.target == "/final.bin";
    // The one request comes from the /hop/4 chain; the /hop/5 chain stops one step before the
    // file.
    EXPECT_EQ(finals, 1u);
}

TEST_F(HttpRequestTest, AbortStopsAStalledTransfer) {
    // Promises 1000000 bytes, sends seven and goes quiet, so the transfer can neither finish nor
    // break off while the test runs.
    LoopbackServer server([](const LoopbackRequest&, LoopbackConnection& connection) {
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\npartial");
        connection.Pause(30s);
    });
    // Under the fixture's settings a silent server leads to "Request timeout", as the stalled case
    // above shows. These replace them before sending, so that the request is still running when it
    // is aborted.
    world.world.System<WebRequestSystem>().SetSettings(WebRequestSettings{2, 30});
    auto request = Send(server.Url("/a.bin"));
    for (int i = 0; i < 3; ++i) world.world.Tick();
    ASSERT_FALSE(request->IsDone());
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    // The server did send a 200, but an aborted request reports 0, so a caller cannot take it for
    // a success.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "Request aborted");
    // Send attaches the target with the flag that deletes the partial file on abort.
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

// A write that fails on the worker ends the request as the local copy does:
// an error text naming the file's failure, and the error itself for the
// loader to classify.
TEST_F(HttpRequestTest, AFullDeviceDuringANetworkTransferIsAHandlerError) {
    StaticSite site;
    site.Put("/a.bin", Contents(4 * MIB));
    site.SetPace(256 * 1024, 5ms);
    LoopbackServer server(site.Handler());
    std::unique_ptr<WebRequest> request;
    {
        // The fault stays in place until the request has ended, because the writes happen on the
        // worker over several frames and not inside SendWebRequest.
        ScopedFileFault fault(FileOperation::Write, ENOSPC, 2);
        request = Send(server.Url("/a.bin"));
        RunToEnd(*request);
    }
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("Failed to write data"), std::string::npos) << request->Error();
    EXPECT_NE(request->Error().find("Disk full."), std::string::npos) << request->Error();
    ASSERT_NE(request->DownloadHandlerError(), nullptr);
    // The stored exception is rethrown to check its type, which a loader can act on without
    // parsing the error text.
    EXPECT_THROW(std::rethrow_exception(request->DownloadHandlerError()), IOException);
    EXPECT_EQ(server.Requests().size(), 1u);  // a full device is not retried
}

// A body broken off is continued with ranges into the same file; the
// observer, like a checksum, sees exactly the final body.
TEST_F(HttpRequestTest, ABrokenBodyResumesWithRangesUpToThreeTimes) {
    const std::string body = Contents(3 * MIB);
    StaticSite site;
    site.Put("/a.bin", body, "\"tag\"");
    // The first three answers break off after half a MiB each. The continuations therefore start
    // at 524288, 1048576 and 1572864, and the fourth answer delivers the remaining 1.5 MiB.
    site.BreakAnswers(3, MIB / 2);
    LoopbackServer server(site.Handler());
    auto request = Send(server.Url("/a.bin"));
    RunToEnd(*request);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_TRUE(ReadFile(Target()) == body);
    EXPECT_TRUE(observer->seen == body);
    // Resumed pieces are appended, so an observer keeping a running result must not be told to
    // start again.
    EXPECT_EQ(observer->restarts, 0);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Header("Range"), "");
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(requests[i].Header("Range"), "bytes=" + std::to_string(i * MIB / 2) + "-");
        // If-Range carries the tag of the first answer: the server may continue the body only if
        // it is still the same one, and otherwise sends it whole.
        EXPECT_EQ(requests[i].Header("If-Range"), "\"tag\"");
    }
}

TEST_F(HttpRequestTest, AWholeAnswerToARangeStartsTheBodyOver) {
    // The new body differs in both pattern and length, so a file joining the old first MiB to the
    // new remainder would fail the comparison.
    const std::string oldBody = Contents(2 * MIB, 'a'), newBody = Contents(2 * MIB + 5, 'k');
    struct Case {
        const char* name;
        bool honoursRanges;
        bool changesBody;
        const char* etag;  // "" : the server sends no validator
        const char* expectedRange;
    };
    const Case cases[] = {
        {"server without ranges", false, false, "\"1\"", "bytes=1048576-"},
        {"body changed meanwhile", true, true, "\"1\"", "bytes=1048576-"},
        {"no validator", true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh observer per case keeps the restart count from adding up over the loop.
        observer = std::make_shared<RecordingObserver>();
        int answers = 0;
        LoopbackServer server([&](const LoopbackRequest& request, LoopbackConnection& connection) {
            bool first = answers++ == 0;
            const std::string& body = first || !c.changesBody ? oldBody : newBody;
            std::string etag = first || !c.changesBody ? c.etag : "\"2\"";
            // The second answer is a whole 200 in each case, for a different reason: the server
            // ignores ranges; or If-Range names "1" while the body is now "2"; or no Range was
            // asked for, because without a validator the client cannot tell whether the body is
            // the same.
            bool ranged = c.honoursRanges && !request.Header("Range").empty() && request.Header("If-Range") == etag;
            std::string head = ranged ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
            size_t from = ranged ? MIB : 0;
            head += "Content-Length: " + std::to_string(body.size() - from) + "\r\n";
            if (!etag.empty()) head += "ETag: " + etag + "\r\n";
            if (ranged)
                head += "Content-Range: bytes 1048576-" + std::to_string(body.size() - 1) + "/" +
                        std::to_string(body.size()) + "\r\n";
            connection.Send(head + "\r\n");
            // The first answer announces the full length but stops after 1 MiB, which the client
            // sees as a broken body and asks again.
            connection.Send(first ? body.substr(0, MIB) : body.substr(from));
        });
        auto request = Send(server.Url("/a.bin"));
        RunToEnd(*request);
        const std::string& expected = c.changesBody ? newBody : oldBody;
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Error(), "");
        EXPECT_TRUE(ReadFile(Target()) == expected);
        EXPECT_TRUE(observer->seen == expected);
        // The MiB already shown to the observer belongs to no final body, so it must be told once
        // to discard it.
        EXPECT_EQ(observer->restarts, 1);
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].Header("Range"), c.expectedRange);
        request->Dispose();
    }
}

// The lookup runs in a network namespace without a network, so no query can
// leave the machine.
TEST(HttpRequestNamespaceTest, AnUnresolvableHostIsNamedSo) {
    // The test runs twice: the outer run starts this same test in a child process, and the child
    // takes this branch. It returns at the end so that it does not start a child of its own.
    if (TestSupport::NetworkNamespace::InChild()) {
        ASSERT_TRUE(TestSupport::NetworkNamespace::HasNoNetwork());
        TestSupport::TestWorld world;
        // The top-level name .invalid is reserved and never resolves.
        auto request = WebRequest::Get("http://addon-package.invalid/addons/a.bin");
        request->SetDownloadHandlerFile(world.dataDir / "target.bin", true);
        request->SendWebRequest();
        for (int i = 0; i < 200 && !request->IsDone(); ++i) world.world.Tick();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_EQ(request->Error(), "Cannot resolve destination host");
        return;
    }
    if (TestSupport::NetworkNamespace::Prefix().empty())
        GTEST_SKIP() << "network namespaces are not available here (unshare -n / unshare -rn failed)";
    std::string output;
    // The filter repeats this test's own name, so renaming the test means changing the string as
    // well.
    int status = TestSupport::NetworkNamespace::RunTest("HttpRequestNamespaceTest.AnUnresolvableHostIsNamedSo", output);
    EXPECT_EQ(status, 0) << output;
    // An exit status of 0 is not enough: googletest also succeeds when the filter matches nothing
    // or the test is skipped. The summary line proves that one test really ran and passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
