#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    int64_t frame = 0;
    double time = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string kind;  // exception entries only
};

struct LogStamp {
    int64_t frame = 0;
    double time = 0;
};

// Receives every log entry. Write() may be called from any thread, one call
// at a time (the log serialises them).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The process-wide debug log. Lines carry the frame and real time of the frame
// in which they are written; the frame loop updates the stamp.
class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::string& kind, const std::string& message);
    // Logs a caught error at exception level with its kind.
    static void Exception(const std::exception_ptr& error);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void RemoveAllSinks();

    static void SetStamp(int64_t frame, double time);
    // The frame and real time that lines written now carry.
    static LogStamp CurrentStamp();

private:
    static void Write(LogLevel level, const std::string& message, const std::string& kind);
};

// "level: message" lines on stderr.
class StderrLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// One JSON object a line.
class JsonLinesLogSink : public LogSink {
public:
    explicit JsonLinesLogSink(const std::string& path);
    ~JsonLinesLogSink() override;
    bool IsOpen() const { return _file != nullptr; }
    void Write(const LogEntry& entry) override;

private:
    std::FILE* _file = nullptr;
};

// Collects entries while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<LogEntry> Entries(LogLevel level) const;
    // Number of entries whose message contains the text.
    int Count(const std::string& text) const;
    int Count(LogLevel level) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

}  // namespace Engine
