/*
 * Derives a load result from a request's response code and error text. Code 200 wins outright,
 * code 0 with a text is sorted by the phrases in it, and the rest goes by the code alone. Several
 * branches also log and send analytics, so each call for the result repeats those effects.
 */
#include "install/loaders/load_status.h"

#include "engine/io/log.h"
#include "platform/analytics_client.h"

namespace Scripts::FileLoaders {

bool LoadStatus::Holds(const char* phrase) const {
    // An absent error holds no phrase.
    return _error && _error->find(phrase) != std::string::npos;
}

LoadResult LoadStatus::GetLoadResult() const {
    if (_responseCode == 200) return LoadResult::Success;
    if (_responseCode == 0 && _error && !_error->empty()) {
        if (Holds("Request aborted")) return LoadResult::Cancel;
        if (Holds("Cannot resolve destination host") || Holds("Cannot connect to destination host") ||
            Holds("Failed to receive data") || Holds("Received no data in response")) {
            ReportEvent();
            return LoadResult::ConnectionError;
        }
        // Secure connection failures answer without an event or a report, unlike the network
        // failures above.
        if (Holds("SSL CA certificate error") || Holds("Unable to complete SSL connection"))
            return LoadResult::InternalError;
        if (Holds("502 HTTP/1.1 502 Bad Gateway")) {
            ReportEvent();
            return LoadResult::InternalError;
        }
        if (Holds("Request timeout")) {
            ReportEvent();
            return LoadResult::ConnectionError;
        }
        ReportError();
        ReportEvent();
        return LoadResult::UnknownError;
    }
    if (_responseCode == 404) return LoadResult::InternalError;
    // Codes such as 500 end here, and so does code 0 without an error text.
    ReportError();
    return LoadResult::UnknownError;
}

void LoadStatus::ReportEvent() const {
    const std::string error = _error.value_or("");
    Platform::AnalyticsClient::ReportEvent("Connection error", {{"Error", error}, {"UrlToFile", _urlToFile}});
    Engine::Log::Info(error);
}

void LoadStatus::ReportError() const {
    const std::string message = std::to_string(_responseCode) + " " + _error.value_or("") + " " + _urlToFile;
    Engine::Log::Error(message);
    Platform::AnalyticsClient::ReportError(message, "");
}

}  // namespace Scripts::FileLoaders
