#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/loopback_server.h"

namespace TestSupport {

// Files served by path as a static web server or a CDN serves them:
// Content-Length, a strong ETag, "Range: bytes=N-" answered with 206 when
// If-Range is absent or matches, and 304 for an If-None-Match that matches. Faults on demand. Thread-safe: the
// server calls the handler from a thread per connection.
class StaticSite {
public:
    void Put(const std::string& path, std::string body, std::string etag = "\"1\"");
    // The next `count` answers with a body stop after `bytes` bytes of it and close.
    void BreakAnswers(int count, size_t bytes);
    // Whether ranges are honoured (otherwise every answer is a 200 with the whole body).
    void SetRangesHonoured(bool honoured);
    // Bodies go out in pieces of `bytes` with `pause` between them.
    void SetPace(size_t bytes, std::chrono::milliseconds pause);
    LoopbackHandler Handler();

private:
    struct File {
        std::string body, etag;
    };
    void Answer(const LoopbackRequest& request, LoopbackConnection& connection);

    std::mutex _mutex;
    std::map<std::string, File> _files;
    int _breaks = 0;
    size_t _breakAfter = 0;
    bool _ranges = true;
    size_t _pieceBytes = 0;
    std::chrono::milliseconds _pause{0};
};

}  // namespace TestSupport
