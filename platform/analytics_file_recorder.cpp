/*
 * Ties an analytics file sink to a component's life: Awake opens and registers it, and OnDestroy
 * or the destructor, whichever runs first, removes it.
 */
#include "platform/analytics_file_recorder.h"

#include "engine/io/log.h"
#include "platform/analytics_file_sink.h"

namespace Platform {

AnalyticsFileRecorder::AnalyticsFileRecorder(std::string path) : _path(std::move(path)) {}

AnalyticsFileRecorder::~AnalyticsFileRecorder() { Detach(); }

void AnalyticsFileRecorder::Awake() {
    _sink = std::make_shared<AnalyticsFileSink>(_path);
    if (!_sink->IsOpen()) Engine::Log::Warning("Cannot write the analytics file " + _path);
    AnalyticsClient::AddSink(_sink);
}

void AnalyticsFileRecorder::OnDestroy() { Detach(); }

void AnalyticsFileRecorder::Detach() {
    if (!_sink) return;
    // The client shares ownership, so resetting _sink alone would keep the file open.
    AnalyticsClient::RemoveSink(_sink);
    _sink.reset();
}

}  // namespace Platform
