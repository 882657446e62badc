/*
 * Turns each report into a record, stamps it and hands it to the registered sinks. The report
 * functions fill only the fields of their record type and pass it to Send, which writes to the
 * sinks in the order they were added. The sink list and its mutex are one process-wide state.
 */
#include "platform/analytics_client.h"

#include <algorithm>
#include <mutex>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"

namespace Platform {
namespace {

struct ClientState {
    std::mutex mutex;
    std::vector<std::shared_ptr<AnalyticsSink>> sinks;
};

// Built on first use, so a sink can be added even during the static initialization of another
// source file.
ClientState& State() {
    static ClientState state;
    return state;
}

}  // namespace

const char* AnalyticsTypeName(AnalyticsRecord::Type type) {
    switch (type) {
        case AnalyticsRecord::Type::Event: return "event";
        case AnalyticsRecord::Type::Error: return "error";
        case AnalyticsRecord::Type::Exception: return "exception";
    }
    return "event";
}

void AnalyticsClient::ReportEvent(const std::string& name, const AnalyticsParameters& parameters) {
    AnalyticsRecord record;
    record.type = AnalyticsRecord::Type::Event;
    record.name = name;
    record.parameters = parameters;
    Send(std::move(record));
}

void AnalyticsClient::ReportError(const std::string& condition, const std::string& stackTrace) {
    AnalyticsRecord record;
    record.type = AnalyticsRecord::Type::Error;
    record.condition = condition;
    record.stackTrace = stackTrace;
    Send(std::move(record));
}

void AnalyticsClient::ReportUnhandledException(const std::string& kind, const std::string& message) {
    AnalyticsRecord record;
    record.type = AnalyticsRecord::Type::Exception;
    record.kind = kind;
    record.message = message;
    Send(std::move(record));
}

void AnalyticsClient::ReportUnhandledException(const std::exception_ptr& error) {
    Engine::ErrorInfo info = Engine::DescribeError(error);
    ReportUnhandledException(info.kind, info.message);
}

void AnalyticsClient::AddSink(std::shared_ptr<AnalyticsSink> sink) {
    if (!sink) return;
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void AnalyticsClient::RemoveSink(const std::shared_ptr<AnalyticsSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Drops every entry equal to the pointer, so a sink added twice is gone after one call; an
    // unknown one changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void AnalyticsClient::RemoveAllSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}

void AnalyticsClient::Send(AnalyticsRecord record) {
    // Taken before waiting for the lock, so it tells when the report was made, not when it was
    // written.
    Engine::LogStamp stamp = Engine::Log::CurrentStamp();
    record.frame = stamp.frame;
    record.time = stamp.time;
    // Held across the writes, so once RemoveSink returns no write to that sink is still running.
    // Write must not report or change the sink list itself: the mutex is not recursive.
    std::lock_guard lock(State().mutex);
    for (auto& sink : State().sinks) {
        // Fire-and-forget: a failing sink must never reach the reporter.
        try {
            sink->Write(record);
        } catch (...) {
        }
    }
}

}  // namespace Platform
