#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics_client.h"

namespace Platform {

// Collects every report sent to the analytics client while it lives; for
// tests of the code that reports.
class AnalyticsCapture {
public:
    AnalyticsCapture();
    ~AnalyticsCapture();
    AnalyticsCapture(const AnalyticsCapture&) = delete;
    AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

    std::vector<AnalyticsRecord> Records() const;
    std::vector<AnalyticsRecord> Records(AnalyticsRecord::Type type) const;
    int Count(AnalyticsRecord::Type type) const { return static_cast<int>(Records(type).size()); }
    int Count() const { return static_cast<int>(Records().size()); }
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

}  // namespace Platform
