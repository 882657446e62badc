/*
 * Keeps an in-memory copy of the reports sent while a capture exists. The constructor registers a
 * shared sink with the client, which appends to it from whatever thread reports; readers copy the
 * list under the same mutex.
 */
#include "platform/analytics_capture.h"

#include <mutex>

namespace Platform {

class AnalyticsCapture::Sink : public AnalyticsSink {
public:
    void Write(const AnalyticsRecord& record) override {
        std::lock_guard lock(mutex);
        records.push_back(record);
    }
    mutable std::mutex mutex;
    std::vector<AnalyticsRecord> records;
};

AnalyticsCapture::AnalyticsCapture() : _sink(std::make_shared<Sink>()) { AnalyticsClient::AddSink(_sink); }

AnalyticsCapture::~AnalyticsCapture() { AnalyticsClient::RemoveSink(_sink); }

std::vector<AnalyticsRecord> AnalyticsCapture::Records() const {
    std::lock_guard lock(_sink->mutex);
    return _sink->records;
}

std::vector<AnalyticsRecord> AnalyticsCapture::Records(AnalyticsRecord::Type type) const {
    std::vector<AnalyticsRecord> result;
    // Records() returns a copy, so the filter runs without holding the lock.
    for (auto& record : Records())
        if (record.type == type) result.push_back(record);
    return result;
}

void AnalyticsCapture::Clear() {
    std::lock_guard lock(_sink->mutex);
    _sink->records.clear();
}

}  // namespace Platform
