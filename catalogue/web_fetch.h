#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/task.h"

// One GET of a fetched catalogue or picture, streamed into a file by the
// engine's web request and polled once a frame on the main thread. The body
// is read up to `maxBytes`: a longer one stops the transfer there.
struct WebFetchResult {
    int64_t responseCode = 0;
    std::string error;  // empty on a 200 answer whose whole body arrived
    bool tooLarge = false;
    std::map<std::string, std::string> headers;  // names in lower case
    // A 200 answer whose whole body arrived within the limit.
    bool Ok() const { return responseCode == 200 && error.empty() && !tooLarge; }
};

class WebFetch {
public:
    WebFetch() = delete;

    // A failure of the file itself (it cannot be made) ends the task with
    // that error; every failure of the transfer is in the result. A task
    // ended with its scope aborts the transfer.
    static Engine::Task<WebFetchResult> IntoFile(std::string url, std::string path,
                                                 std::vector<std::pair<std::string, std::string>> headers,
                                                 int64_t maxBytes);
};
