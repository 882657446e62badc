/*
 * Serves files from a table in memory over HTTP, with breaks and pacing that a test switches on.
 * Answer copies the file and the settings under the mutex, then sends without holding it, so a
 * slow answer does not block other connections and a setter called meanwhile affects later
 * answers. The function from Handler keeps a pointer to the site, which must outlive it.
 */
#include "tests/support/static_site.h"

#include <algorithm>

namespace TestSupport {

void StaticSite::Put(const std::string& path, std::string body, std::string etag) {
    std::lock_guard lock(_mutex);
    _files[path] = File{std::move(body), std::move(etag)};
}

void StaticSite::BreakAnswers(int count, size_t bytes) {
    std::lock_guard lock(_mutex);
    _breaks = count;
    _breakAfter = bytes;
}

void StaticSite::SetRangesHonoured(bool honoured) {
    std::lock_guard lock(_mutex);
    _ranges = honoured;
}

void StaticSite::SetPace(size_t bytes, std::chrono::milliseconds pause) {
    std::lock_guard lock(_mutex);
    _pieceBytes = bytes;
    _pause = pause;
}

LoopbackHandler StaticSite::Handler() {
    return [this](const LoopbackRequest& request, LoopbackConnection& connection) { Answer(request, connection); };
}

void StaticSite::Answer(const LoopbackRequest& request, LoopbackConnection& connection) {
    File file;
    bool found, ranges, broken;
    size_t breakAfter, pieceBytes;
    std::chrono::milliseconds pause;
    {
        std::lock_guard lock(_mutex);
        auto it = _files.find(request.target);
        found = it != _files.end();
        if (found) file = it->second;
        ranges = _ranges;
        broken = found && _breaks > 0;
        // Counted down under the lock, so two requests at once cannot spend the same break.
        if (broken) --_breaks;
        breakAfter = _breakAfter;
        pieceBytes = _pieceBytes;
        pause = _pause;
    }
    if (!found) {
        connection.Send(HttpAnswer(404, "no such file"));
        return;
    }
    // A conditional request for the file as it is: the short answer.
    if (!request.Header("If-None-Match").empty() && request.Header("If-None-Match") == file.etag) {
        connection.Send("HTTP/1.1 304 Not Modified\r\nETag: " + file.etag + "\r\nConnection: close\r\n\r\n");
        return;
    }
    size_t first = 0;
    const std::string range = request.Header("Range"), ifRange = request.Header("If-Range");
    const std::string UNIT = "bytes=";
    // An If-Range with another etag gets the whole body, so a client does not join pieces of two
    // versions. For 10 bytes, "bytes=4-" sends 6 with "bytes 4-9/10".
    bool partial = ranges && range.compare(0, UNIT.size(), UNIT) == 0 && range.back() == '-' &&
                   (ifRange.empty() || ifRange == file.etag);
    if (partial) first = std::stoul(range.substr(UNIT.size()));
    if (first > file.body.size()) partial = false, first = 0;
    const std::string body = file.body.substr(first);
    std::string head = partial ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\nETag: " + file.etag +
            "\r\nAccept-Ranges: bytes\r\nConnection: close\r\n";
    if (partial)
        head += "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(file.body.size() - 1) + "/" +
                std::to_string(file.body.size()) + "\r\n";
    if (!connection.Send(head + "\r\n")) return;
    // The head already announced the full length, so a client can tell that a broken body is
    // short.
    size_t end = broken ? std::min(breakAfter, body.size()) : body.size();
    // Without a piece size the body goes out in one step. Ten bytes in pieces of 4 go as 4, 4 and
    // 2, with a pause before the second and third.
    size_t step = pieceBytes > 0 ? pieceBytes : end;
    for (size_t at = 0; at < end; at += step) {
        if (at > 0 && pause.count() > 0 && !connection.Pause(pause)) return;
        if (!connection.Send(body.substr(at, std::min(step, end - at)))) return;
    }
}

}  // namespace TestSupport
