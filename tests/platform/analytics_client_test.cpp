/*
 * Sends reports through the static AnalyticsClient and checks what its sinks receive. A report
 * becomes a record stamped with the frame and time last given to Engine::Log, and goes to the
 * sinks added so far; the file sink writes one JSON object per line, and ReadAll turns such lines
 * back into records. The sinks are shared by the whole process, so a test has to remove each sink
 * it adds, and the file is read after its sink has been let go.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "platform/analytics_capture.h"
#include "platform/analytics_file_sink.h"
#include "tests/support/temp_dir.h"

using namespace Platform;
using Type = AnalyticsRecord::Type;

namespace {

// Attaches a file sink for the life of the fixture and restores the stamp.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void Attach() {
        _sink = std::make_shared<AnalyticsFileSink>(Path());
        AnalyticsClient::AddSink(_sink);
    }
    // Removes the sink from the client before dropping the fixture's own reference. The tests call
    // this ahead of reading the file back.
    void Detach() {
        AnalyticsClient::RemoveSink(_sink);
        _sink.reset();
    }
    // A test that stopped at a failed ASSERT may still have its sink attached; one that detached
    // it left _sink null and needs nothing more.
    void TearDown() override {
        if (_sink) Detach();
        Engine::Log::SetStamp(0, 0);
    }
    std::string Path() const { return _dir / "analytics.jsonl"; }
    std::vector<std::string> Lines() const {
        std::istringstream in(TestSupport::ReadFile(Path()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TestSupport::TempDir _dir;
    std::shared_ptr<AnalyticsFileSink> _sink;
};

}  // namespace

TEST_F(AnalyticsFileTest, ThreeLineKindsAreWrittenInTheFileFormatAndReadBack) {
    Attach();
    Engine::Log::SetStamp(3, 0.05);
    AnalyticsClient::ReportEvent("Connection error",
                                 {{"Error", "Cannot connect to destination host"}, {"UrlToFile", "/pkg/a.addonpkg"}});
    Engine::Log::SetStamp(4, 0.0666);
    AnalyticsClient::ReportError("500 Internal \"quoted\" /pkg/a.addonpkg", "");
    AnalyticsClient::ReportUnhandledException(
        std::make_exception_ptr(Engine::InvalidOperationException("Операция недопустима")));
    Detach();

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Keys in the documented order, parameters in the order they were given.
    EXPECT_EQ(lines[0],
              R"({"frame":3,"time":0.05,"type":"event","name":"Connection error","parameters":)"
              R"({"Error":"Cannot connect to destination host","UrlToFile":"/pkg/a.addonpkg"}})");
    // The remaining lines are parsed, not compared as text, so these checks do not depend on the
    // order of keys or on escaping.
    auto error = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(error["type"], "error");
    EXPECT_EQ(error["frame"], 4);
    EXPECT_EQ(error["condition"], "500 Internal \"quoted\" /pkg/a.addonpkg");
    EXPECT_EQ(error["stackTrace"], "");
    auto exception = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(exception["type"], "exception");
    EXPECT_EQ(exception["kind"], "invalid operation");
    EXPECT_EQ(exception["message"], "Операция недопустима");
    EXPECT_FALSE(exception.contains("condition"));

    auto records = AnalyticsFileSink::ReadAll(Path());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].type, Type::Event);
    EXPECT_EQ(records[0].name, "Connection error");
    EXPECT_EQ(records[0].parameters,
              (AnalyticsParameters{{"Error", "Cannot connect to destination host"}, {"UrlToFile", "/pkg/a.addonpkg"}}));
    EXPECT_EQ(records[0].frame, 3);
    EXPECT_DOUBLE_EQ(records[0].time, 0.05);
    EXPECT_EQ(records[1].type, Type::Error);
    EXPECT_EQ(records[1].condition, "500 Internal \"quoted\" /pkg/a.addonpkg");
    EXPECT_EQ(records[2].type, Type::Exception);
    EXPECT_EQ(records[2].kind, "invalid operation");
    EXPECT_EQ(records[2].message, "Операция недопустима");
}

TEST_F(AnalyticsFileTest, ReportsAreAppendedToAnExistingFileAndJunkLinesAreSkippedOnRead) {
    // Two lines that hold no report: one is not JSON, the other is JSON of an unknown type. The
    // closing newline lets the appended report start on its own line, the third.
    TestSupport::WriteFile(Path(), "not json\n{\"type\":\"unknown\"}\n");
    Attach();
    AnalyticsClient::ReportEvent("Opened", {});
    Detach();

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "not json");
    // An event without parameters is written with an empty object, not with null.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"], nlohmann::json::object());
    auto records = AnalyticsFileSink::ReadAll(Path());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Opened");
    EXPECT_TRUE(records[0].parameters.empty());
}

TEST(AnalyticsClientTest, UnwritableFileAndFailingSinkNeverReachTheReporter) {
    TestSupport::TempDir dir;
    // The folder does not exist, so the sink cannot open its file; it is still a valid object that
    // tells this through IsOpen and can be added.
    auto closed = std::make_shared<AnalyticsFileSink>(dir / "missing-folder/analytics.jsonl");
    EXPECT_FALSE(closed->IsOpen());
    struct ThrowingSink : AnalyticsSink {
        void Write(const AnalyticsRecord&) override { throw std::runtime_error("transport down"); }
    };
    auto throwing = std::make_shared<ThrowingSink>();
    AnalyticsClient::AddSink(closed);
    AnalyticsClient::AddSink(throwing);
    AnalyticsCapture capture;  // added after the failing sinks: it still hears the report

    EXPECT_NO_THROW(AnalyticsClient::ReportError("condition", ""));
    AnalyticsClient::RemoveSink(closed);
    AnalyticsClient::RemoveSink(throwing);

    EXPECT_EQ(capture.Count(Type::Error), 1);
}

TEST(AnalyticsClientTest, ReportsFromSeveralThreadsAllArriveWhole) {
    TestSupport::TempDir dir;
    auto sink = std::make_shared<AnalyticsFileSink>(dir / "analytics.jsonl");
    AnalyticsClient::AddSink(sink);
    AnalyticsCapture capture;
    std::vector<std::thread> threads;
    // Four threads of 200 events give the 800 expected below. Each event carries two parameters,
    // so a line that lost part of its text would fail to parse or come out short.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                AnalyticsClient::ReportEvent("Tick", {{"thread", std::to_string(t)}, {"i", std::to_string(i)}});
        });
    for (auto& thread : threads) thread.join();
    AnalyticsClient::RemoveSink(sink);
    sink.reset();

    EXPECT_EQ(capture.Count(Type::Event), 800);
    auto records = AnalyticsFileSink::ReadAll(dir / "analytics.jsonl");
    ASSERT_EQ(records.size(), 800u);  // no line torn or interleaved
    for (auto& record : records) ASSERT_EQ(record.parameters.size(), 2u);
}
