/*
 * Checks the log's JSON lines and its capture across threads, then the seeded random streams. Log
 * sends each line to the sinks added to it, with the stamp last set; RandomSource hands out
 * streams by name, whose draws depend on the seed and the name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "tests/support/temp_dir.h"

using namespace Engine;

TEST(LogTest, JsonLinesCarryTheFrameStampAndKindOnlyForExceptions) {
    TestSupport::TempDir dir;
    auto sink = std::make_shared<JsonLinesLogSink>(dir / "log.jsonl");
    Log::AddSink(sink);
    Log::SetStamp(0, 0);
    Log::Info("before");
    Log::SetStamp(12, 0.2);
    Log::Exception(std::make_exception_ptr(KeyNotFoundException("The given key was not present")));
    Log::RemoveSink(sink);
    // The test drops its own reference too, so that the sink can be destroyed and its file
    // finished before it is read.
    sink.reset();

    std::istringstream lines(TestSupport::ReadFile(dir / "log.jsonl"));
    std::string line;
    std::getline(lines, line);
    auto first = nlohmann::json::parse(line);
    EXPECT_EQ(first["frame"], 0);
    EXPECT_EQ(first["level"], "info");
    EXPECT_EQ(first["message"], "before");
    EXPECT_FALSE(first.contains("kind"));
    std::getline(lines, line);
    auto second = nlohmann::json::parse(line);
    EXPECT_EQ(second["frame"], 12);
    EXPECT_DOUBLE_EQ(second["time"].get<double>(), 0.2);
    EXPECT_EQ(second["level"], "exception");
    EXPECT_EQ(second["kind"], "missing key");
    EXPECT_EQ(second["message"], "The given key was not present");
}

TEST(LogTest, CaptureSeesLinesFromSeveralThreads) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) Log::Warning("from a thread");
        });
    // Counting waits for the threads to end; 4 threads with 100 lines each give 400.
    for (auto& t : threads) t.join();
    EXPECT_EQ(capture.Count("from a thread"), 400);
}

TEST(RandomTest, NamedStreamsAreIndependentAndRepeatable) {
    RandomSource a(42), b(42);
    float a1 = a.Stream("loading bar").Range(0.0f, 1.0f);
    // If the streams shared one generator, this draw would shift the next one and b1 would differ
    // from a1.
    b.Stream("ad chance").Range(0, 100);  // another consumer draws first
    float b1 = b.Stream("loading bar").Range(0.0f, 1.0f);
    EXPECT_EQ(a1, b1);
    RandomSource c(43);
    EXPECT_NE(c.Stream("loading bar").Range(0.0f, 1.0f), a1);
}

TEST(RandomTest, RangesHonourTheirEnds) {
    RandomStream stream(7);
    std::set<int> ints;
    // The integer range leaves out its upper end, so 25 to 89 gives 65 values, and 2000 draws are
    // plenty to meet them all. The float range may return its upper end.
    for (int i = 0; i < 2000; ++i) {
        int v = stream.Range(25, 90);
        ASSERT_GE(v, 25);
        ASSERT_LT(v, 90);
        ints.insert(v);
        float f = stream.Range(0.3f, 0.75f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_EQ(ints.size(), 65u);
    // Equal ends give that value back, even though the integer range would otherwise be empty.
    EXPECT_EQ(stream.Range(5, 5), 5);
    EXPECT_EQ(stream.Range(1.5f, 1.5f), 1.5f);
    std::string name = stream.RandomFileName();
    EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9]{8}\\.[a-z0-9]{3}"))) << name;
}
