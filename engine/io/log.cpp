/*
 * Stamps each message with the current frame and time and hands it to the registered sinks. The
 * public logging calls all funnel into Log::Write, which builds one entry and passes it to the
 * sinks in the order they were added, under a process-wide mutex. The stamp sits in atomics beside
 * that mutex, so setting it never waits for a slow sink. LogCapture registers an in-memory sink
 * for its own lifetime.
 */
#include "engine/io/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/io/exceptions.h"

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::atomic<int64_t> frame{0};
    std::atomic<double> time{0};
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    // Reached only by a value outside the enum; callers still get a printable string.
    return "info";
}

void Log::Info(const std::string& message) { Write(LogLevel::Info, message, ""); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message, ""); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message, ""); }
void Log::Exception(const std::string& kind, const std::string& message) {
    Write(LogLevel::Exception, message, kind);
}
void Log::Exception(const std::exception_ptr& error) {
    ErrorInfo info = DescribeError(error);
    Write(LogLevel::Exception, info.message, info.kind);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Drops every copy of the pointer: a sink added twice receives each entry twice, and one call
    // here ends both.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::RemoveAllSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}

void Log::SetStamp(int64_t frame, double time) {
    State().frame = frame;
    State().time = time;
}

LogStamp Log::CurrentStamp() { return {State().frame.load(), State().time.load()}; }

void Log::Write(LogLevel level, const std::string& message, const std::string& kind) {
    LogState& state = State();
    LogEntry entry{state.frame.load(), state.time.load(), level, message, kind};
    // Held while the sinks run. A sink must not log, or add or remove sinks, from its own Write:
    // the mutex is not recursive.
    std::lock_guard lock(state.mutex);
    for (auto& sink : state.sinks) sink->Write(entry);
}

void StderrLogSink::Write(const LogEntry& entry) {
    if (entry.level == LogLevel::Exception)
        std::fprintf(stderr, "exception: %s (%s)\n", entry.message.c_str(), entry.kind.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", LogLevelName(entry.level), entry.message.c_str());
}

JsonLinesLogSink::JsonLinesLogSink(const std::string& path) { _file = std::fopen(path.c_str(), "w"); }

JsonLinesLogSink::~JsonLinesLogSink() {
    if (_file) std::fclose(_file);
}

void JsonLinesLogSink::Write(const LogEntry& entry) {
    // The file could not be opened, so entries are dropped; IsOpen() tells the owner.
    if (!_file) return;
    nlohmann::ordered_json line;
    line["frame"] = entry.frame;
    line["time"] = entry.time;
    line["level"] = LogLevelName(entry.level);
    line["message"] = entry.message;
    if (entry.level == LogLevel::Exception) line["kind"] = entry.kind;
    // Indent -1 keeps the object on one line, and a line break inside a message is escaped, so one
    // entry stays one line. Bytes that are not UTF-8 are replaced, where the default handler would
    // throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(_file, "%s\n", text.c_str());
    // Flushed per entry so that the lines before a crash are not lost in the stdio buffer.
    std::fflush(_file);
}

class LogCapture::Sink : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        // The log's mutex does not cover readers: Entries() and Clear() take only this one.
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) { Log::AddSink(_sink); }
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_sink->mutex);
    return _sink->entries;
}

std::vector<LogEntry> LogCapture::Entries(LogLevel level) const {
    std::vector<LogEntry> result;
    for (auto& e : Entries())
        if (e.level == level) result.push_back(e);
    return result;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (auto& e : Entries())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(LogLevel level) const { return static_cast<int>(Entries(level).size()); }

void LogCapture::Clear() {
    std::lock_guard lock(_sink->mutex);
    _sink->entries.clear();
}

}  // namespace Engine
