#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace Engine {

class DownloadObserver;
class World;
class WebRequestState;

// A GET request whose body is streamed into a file by a worker thread of the
// engine (never held in memory). It reads plain paths and "file://"
// addresses: a successful read answers response code 200 and an empty error
// text; a missing source answers 404 with an error text.
//
// Main thread only. The main thread polls IsDone(), DownloadProgress(),
// ResponseCode() and Error() once a frame. On the virtual clock the worker
// moves at most CHUNK_BYTES per frame and every read of the state waits until
// that frame's chunk is done, so runs stay deterministic; on the real clock
// the worker runs free. The worker is joined by Abort(), Dispose(), the
// destructor, and the world's destruction, whichever comes first.
class WebRequest {
public:
    static constexpr int64_t CHUNK_BYTES = 8 << 20;

    static std::unique_ptr<WebRequest> Get(const std::string& url);
    explicit WebRequest(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return _url; }

    // Streams the body into `path`, created (or emptied) now: file errors
    // (access refused, a missing folder, a full device) are raised here.
    // With `removeFileOnAbort`, Abort() deletes the file.
    void SetDownloadHandlerFile(const std::string& path, bool removeFileOnAbort);
    // Shows the body to `observer` as it is written (see DownloadObserver).
    // Set before SendWebRequest.
    void SetDownloadObserver(std::shared_ptr<DownloadObserver> observer);
    // Starts the transfer on a worker thread of the current world.
    void SendWebRequest();

    bool IsDone() const;
    // Fraction of the body written, 0 to 1 (1 once done).
    float DownloadProgress() const;
    // 0 until a response arrived.
    int64_t ResponseCode() const;
    // Empty while running and after success.
    std::string Error() const;
    // A failure of the download handler's file (writing, closing) during the
    // transfer: the request then also ends with an error text.
    std::exception_ptr DownloadHandlerError() const;

    // Stops the transfer and waits for the worker: the request ends with
    // response code 0 and the error "Request aborted", and the file is deleted
    // when asked for. Nothing happens once the request is done.
    void Abort();
    // Releases the request (aborting a running transfer). Idempotent.
    void Dispose();

private:
    std::string _url;
    std::shared_ptr<WebRequestState> _state;
    bool _sent = false;
};

}  // namespace Engine
