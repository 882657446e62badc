/*
 * Checks how LoadStatus turns a response code, an optional error text and a file address into a
 * LoadResult, and what it reports on the way. The work is done in GetLoadResult, which sends
 * analytics and writes log lines as side effects, so the captures must exist before it is called.
 * One table covers the choice of result, and further tests cover the contents of the reports and
 * their repetition. The last test pins numbers and names of LoadResult.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/log.h"
#include "install/loaders/load_status.h"
#include "platform/analytics_capture.h"

using namespace Scripts::FileLoaders;
using Engine::LogCapture;
using Engine::LogLevel;
using Platform::AnalyticsCapture;
using Platform::AnalyticsRecord;

namespace {

struct Case {
    int64_t code;
    std::optional<std::string> error;
    LoadResult result;
    // Reports in the order sent: 'E' error report, 'V' event.
    std::string reports;
};

// Turns the captured records into a string that can be compared with the table, for example "EV"
// for an error report followed by an event. Any record that is not an Error becomes 'V'.
std::string ReportOrder(const AnalyticsCapture& capture) {
    std::string order;
    for (auto& record : capture.Records()) order += record.type == AnalyticsRecord::Type::Error ? 'E' : 'V';
    return order;
}

}  // namespace

TEST(LoadStatusTest, ClassifiesInRuleOrderWithItsReports) {
    // The code is looked at before the text: 200 is a Success even with an error text, and 403
    // with "Request timeout" stays an UnknownError. With code 0 the text decides, and an abort
    // wins over a timeout in the same text. A phrase may stand inside a longer text, but its case
    // matters: "request aborted" is not recognised. The same 502 text gives InternalError with
    // code 0 and UnknownError with code 502.
    const Case cases[] = {
        {200, std::nullopt, LoadResult::Success, ""},
        {200, "Cannot connect to destination host", LoadResult::Success, ""},
        {0, "Request aborted", LoadResult::Cancel, ""},
        {0, "Request aborted; Request timeout", LoadResult::Cancel, ""},
        {0, "Cannot resolve destination host", LoadResult::ConnectionError, "V"},
        {0, "Cannot connect to destination host", LoadResult::ConnectionError, "V"},
        {0, "Failed to receive data", LoadResult::ConnectionError, "V"},
        {0, "Received no data in response", LoadResult::ConnectionError, "V"},
        {0, "Curl said: Failed to receive data (56) here", LoadResult::ConnectionError, "V"},
        {0, "SSL CA certificate error", LoadResult::InternalError, ""},
        {0, "Unable to complete SSL connection", LoadResult::InternalError, ""},
        {0, "502 HTTP/1.1 502 Bad Gateway", LoadResult::InternalError, "V"},
        {0, "Request timeout", LoadResult::ConnectionError, "V"},
        {0, "request aborted", LoadResult::UnknownError, "EV"},
        {0, "Something else", LoadResult::UnknownError, "EV"},
        {0, std::nullopt, LoadResult::UnknownError, "E"},
        {0, "", LoadResult::UnknownError, "E"},
        {404, "HTTP/1.1 404 Not Found", LoadResult::InternalError, ""},
        {404, std::nullopt, LoadResult::InternalError, ""},
        {403, "Request timeout", LoadResult::UnknownError, "E"},
        {502, "502 HTTP/1.1 502 Bad Gateway", LoadResult::UnknownError, "E"},
        {500, std::nullopt, LoadResult::UnknownError, "E"},
    };
    for (const Case& c : cases) {
        // The captures are new for each row and GetLoadResult is called once, because a second
        // call would double the reports.
        AnalyticsCapture analytics;
        LogCapture log;
        LoadStatus status(c.code, c.error, "/pkg/file.zip");
        SCOPED_TRACE(std::to_string(c.code) + " '" + c.error.value_or("<absent>") + "'");
        EXPECT_EQ(status.GetLoadResult(), c.result);
        EXPECT_EQ(ReportOrder(analytics), c.reports);
        // An event writes the error text at info level; an error report its message at error level.
        int events = static_cast<int>(std::count(c.reports.begin(), c.reports.end(), 'V'));
        int errors = static_cast<int>(std::count(c.reports.begin(), c.reports.end(), 'E'));
        EXPECT_EQ(log.Count(LogLevel::Info), events);
        EXPECT_EQ(log.Count(LogLevel::Error), errors);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    }
}

TEST(LoadStatusTest, ReportContents) {
    {
        AnalyticsCapture analytics;
        LogCapture log;
        // The result is dropped, as the call is made for its reports. The event carries the error
        // text and the address as separate parameters, while the log line holds the text alone.
        LoadStatus(0, "Failed to receive data", "/pkg/a.zip").GetLoadResult();
        auto records = analytics.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, "Connection error");
        Platform::AnalyticsParameters expected = {{"Error", "Failed to receive data"}, {"UrlToFile", "/pkg/a.zip"}};
        EXPECT_EQ(records[0].parameters, expected);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "Failed to receive data");
    }
    {
        AnalyticsCapture analytics;
        LogCapture log;
        LoadStatus(500, "E", "A").GetLoadResult();
        auto records = analytics.Records(AnalyticsRecord::Type::Error);
        ASSERT_EQ(records.size(), 1u);
        // An error report joins code, error text and address with single spaces, and the log line
        // at error level is the same string.
        EXPECT_EQ(records[0].condition, "500 E A");
        EXPECT_EQ(records[0].stackTrace, "");
        EXPECT_EQ(log.Entries(LogLevel::Error).at(0).message, "500 E A");
    }
    {
        AnalyticsCapture analytics;
        LoadStatus(0, std::nullopt, "/pkg/b.zip").GetLoadResult();
        // An absent error text leaves its place empty but keeps both separators, hence the two
        // spaces after the 0.
        EXPECT_EQ(analytics.Records().at(0).condition, "0  /pkg/b.zip");
    }
}

// Nothing is remembered between calls: two evaluations of the original and one of its copy give
// "EV" three times. Code that needs the result more than once should keep it instead of asking
// again.
TEST(LoadStatusTest, EveryEvaluationReportsAgain) {
    AnalyticsCapture analytics;
    LoadStatus status(0, "Something else", "u");
    LoadStatus copy = status;
    status.GetLoadResult();
    status.GetLoadResult();
    copy.GetLoadResult();
    EXPECT_EQ(ReportOrder(analytics), "EVEVEV");
}

// Fixes the numbers of two values, so a reordering that moves InProgress from 0 or UnknownError
// from 7 fails here. The names are C strings, so EXPECT_STREQ compares their text and not their
// addresses.
TEST(LoadResultTest, NamesAndValues) {
    EXPECT_EQ(static_cast<int32_t>(LoadResult::InProgress), 0);
    EXPECT_EQ(static_cast<int32_t>(LoadResult::UnknownError), 7);
    EXPECT_STREQ(LoadResultName(LoadResult::ConnectionError), "ConnectionError");
    EXPECT_STREQ(LoadResultName(LoadResult::DiskIsFull), "DiskIsFull");
    EXPECT_STREQ(LoadResultName(LoadResult::Cancel), "Cancel");
}
