#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class World;
class WebRequestState;
class WebRequestBodyObserver;

// A GET request whose body is streamed into a file by a worker thread of the
// engine (never held in memory). It reads plain paths, "file://" addresses,
// and http and https addresses. Success is response code 200 with an empty
// error text. A local source that is missing answers 404 with an error text;
// a server's answer other than 200 keeps its status as the response code,
// with the error text "HTTP/1.1 <code> <reason>"; a network failure answers
// 0 with the text that names it (see TransferErrorText). Network transfers
// are described by HttpTransfer: verified certificates (the system's store
// and the PEM file named by ADDON_EXTRA_CA_FILE), hand-checked redirects,
// resumption of a broken body, the proxy variables of the environment, and
// the time-outs of the world's WebRequestSystem.
//
// Main thread only. The main thread polls IsDone(), DownloadProgress(),
// ResponseCode() and Error() once a frame. On the virtual clock a local
// worker moves at most CHUNK_BYTES per frame and every read of the state
// waits until that frame's chunk is done, so runs stay deterministic; a
// network worker runs free and each frame waits a little for its next chunk
// (WebRequestSystem). On the real clock every worker runs free. The worker is
// joined by Abort(), Dispose(), the destructor, and the world's destruction,
// whichever comes first.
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
    // Watches the body as it is written (on the worker thread).
    void SetBodyObserver(std::shared_ptr<WebRequestBodyObserver> observer);
    // A header sent with a network request; set before sending. A name or
    // value holding a line break, or an empty name, is an ArgumentException.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer on a worker thread of the current world.
    void SendWebRequest();

    bool IsDone() const;
    // Fraction of the body written, 0 to 1 (1 once done).
    float DownloadProgress() const;
    // 0 until a response arrived.
    int64_t ResponseCode() const;
    // Empty while running and after success.
    std::string Error() const;
    // A header of the last answer received (the name in any case), "" when absent.
    std::string GetResponseHeader(const std::string& name) const;
    // The headers of the last answer received, names in lower case.
    std::map<std::string, std::string> GetResponseHeaders() const;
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
    std::vector<std::pair<std::string, std::string>> _requestHeaders;
    bool _sent = false;
};

}  // namespace Engine
