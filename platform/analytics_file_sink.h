#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/analytics_client.h"

namespace Platform {

// Appends every report to the analytics file as one JSON object a line:
//   {"frame": N, "time": T, "type": "event", "name": "...", "parameters": {...}}
//   {"frame": N, "time": T, "type": "error", "condition": "...", "stackTrace": "..."}
//   {"frame": N, "time": T, "type": "exception", "kind": "...", "message": "..."}
// Each line is flushed as it is written. A file that cannot be opened
// leaves the sink closed and every report is dropped.
class AnalyticsFileSink : public AnalyticsSink {
public:
    explicit AnalyticsFileSink(const std::string& path);
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    bool IsOpen() const { return _file != nullptr; }
    void Write(const AnalyticsRecord& record) override;

    // The line a record is written as (without the line break).
    static std::string FormatLine(const AnalyticsRecord& record);
    // Reads an analytics file back; lines that are not records are skipped.
    static std::vector<AnalyticsRecord> ReadAll(const std::string& path);

private:
    std::FILE* _file = nullptr;
};

}  // namespace Platform
