/*
 * Checks that an AnalyticsFileRecorder component links the analytics client to a file for as long
 * as its game object exists. Events are reported at chosen points of the object's life, and the
 * names read back from the file show which of them were recorded. The world is ticked after each
 * creation and each destruction, before the next report, so that the change has taken effect.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "platform/analytics_client.h"
#include "platform/analytics_file_recorder.h"
#include "platform/analytics_file_sink.h"
#include "tests/support/test_world.h"

using Platform::AnalyticsClient;
using Platform::AnalyticsFileRecorder;
using Platform::AnalyticsFileSink;

namespace {

// Names in file order; an event written twice would appear twice.
std::vector<std::string> EventNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& record : AnalyticsFileSink::ReadAll(path)) names.push_back(record.name);
    return names;
}

// A scene built again makes a second recorder for the same file after the
// first one's object is gone: every report must land in the file once, and
// none after the last recorder has gone.
TEST(AnalyticsFileRecorderTest, RecordsWhileItLivesAndOnceAcrossARebuiltScene) {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    const std::string path = (test.dataDir.Path() / "analytics.jsonl").string();

    Engine::GameObject& first = world.CreateObject("CompositionRoot");
    first.AddComponent<AnalyticsFileRecorder>(path);
    world.Tick();
    AnalyticsClient::ReportEvent("while the first lives", {});
    world.Destroy(first);
    world.Tick();
    AnalyticsClient::ReportEvent("between the scenes", {});

    Engine::GameObject& second = world.CreateObject("CompositionRoot");
    second.AddComponent<AnalyticsFileRecorder>(path);
    world.Tick();
    AnalyticsClient::ReportEvent("while the second lives", {});
    world.Destroy(second);
    world.Tick();
    AnalyticsClient::ReportEvent("after both", {});

    // The second recorder appends to the file of the first, and the two reports made with no
    // recorder alive are absent.
    EXPECT_EQ(EventNames(path), (std::vector<std::string>{"while the first lives", "while the second lives"}));
}

TEST(AnalyticsFileRecorderTest, AFileThatCannotBeWrittenGivesOneWarning) {
    TestSupport::TestWorld test;
    Engine::LogCapture log;
    const std::string path = (test.dataDir.Path() / "no-such-folder" / "analytics.jsonl").string();
    test.world.CreateObject("CompositionRoot").AddComponent<AnalyticsFileRecorder>(path);
    test.world.Tick();
    EXPECT_EQ(log.Count("Cannot write the analytics file " + path), 1);
    // The report is dropped without an error, and no file comes into being, since the folder was
    // not created.
    AnalyticsClient::ReportEvent("dropped", {});
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
