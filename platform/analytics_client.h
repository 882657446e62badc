#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Named parameters of an event, in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// One report as the analytics client records it. Which fields are used
// depends on the type: events have a name and parameters, error reports a
// condition and a stack trace, exception reports a kind and a message.
struct AnalyticsRecord {
    enum class Type { Event, Error, Exception };

    Type type = Type::Event;
    int64_t frame = 0;  // the frame and real time of the frame it was sent in
    double time = 0;
    std::string name;
    AnalyticsParameters parameters;
    std::string condition;
    std::string stackTrace;
    std::string kind;
    std::string message;

    bool operator==(const AnalyticsRecord&) const = default;
};

const char* AnalyticsTypeName(AnalyticsRecord::Type type);

// Where reports go: the analytics file, a test capture, a real client.
// Write() may be called from any thread, one call at a time.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsRecord& record) = 0;
};

// The process-wide analytics client. Reports are fire-and-forget: they may be
// sent from any thread, nothing waits for them, and a sink that fails drops
// the report quietly. With no sink attached reports are dropped.
class AnalyticsClient {
public:
    static void ReportEvent(const std::string& name, const AnalyticsParameters& parameters);
    static void ReportError(const std::string& condition, const std::string& stackTrace);
    static void ReportUnhandledException(const std::string& kind, const std::string& message);
    // The kind and message of a caught error, as the debug log names them.
    static void ReportUnhandledException(const std::exception_ptr& error);

    static void AddSink(std::shared_ptr<AnalyticsSink> sink);
    static void RemoveSink(const std::shared_ptr<AnalyticsSink>& sink);
    static void RemoveAllSinks();

private:
    static void Send(AnalyticsRecord record);
};

}  // namespace Platform
