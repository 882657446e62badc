#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "install/loaders/load_result.h"

namespace Scripts::FileLoaders {

// The raw outcome of one web request: an immutable value, copied freely.
class LoadStatus {
public:
    LoadStatus(int64_t responseCode, std::optional<std::string> error, std::string urlToFile)
        : _responseCode(responseCode), _error(std::move(error)), _urlToFile(std::move(urlToFile)) {}

    int64_t ResponseCode() const { return _responseCode; }
    // Absent or empty when the request succeeded.
    const std::optional<std::string>& Error() const { return _error; }
    const std::string& UrlToFile() const { return _urlToFile; }

    // Classifies the request. Unforeseen failures are written to the debug
    // log and reported to the analytics client, again at every call.
    LoadResult GetLoadResult() const;

private:
    void ReportEvent() const;
    void ReportError() const;
    bool Holds(const char* phrase) const;

    int64_t _responseCode;
    std::optional<std::string> _error;
    std::string _urlToFile;
};

}  // namespace Scripts::FileLoaders
