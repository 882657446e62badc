#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/web/http_transfer.h"
#include "engine/web/web_request_body_file.h"

namespace Engine {

// What a request's worker and the main thread share. The fields above the
// mutex are set by the main thread before the worker starts and are the
// worker's from then on; every field below the mutex is guarded by it. The
// worker thread is started and joined only by the main thread.
class WebRequestState {
public:
    ~WebRequestState();

    // Main thread. A local file, moved chunk by granted chunk on the
    // virtual clock.
    void StartLocal(std::string sourcePath, bool deterministic);
    // Main thread. An http or https address.
    void StartNetwork(HttpRequestOptions options);
    // One more chunk may move (virtual clock, local files only).
    void GrantChunk();
    // Waits (virtual clock, local files) until the granted chunks are moved or the transfer ended.
    void WaitForGrantedChunks() const;
    // Waits (virtual clock, network) until something arrived since the last
    // call, the transfer ended, or the deadline passed.
    void WaitForNextChunk(std::chrono::steady_clock::time_point deadline);
    bool IsNetwork() const { return _network; }
    void Abort();
    // Stops and joins the worker; safe to call more than once.
    void Join();
    bool IsRunning() const;

    // Worker thread: the request ends with this outcome, unless it ended already.
    void Finish(int64_t code, std::string errorText, std::exception_ptr fileError = nullptr);

    std::string targetPath;
    bool removeFileOnAbort = false;
    WebRequestBodyFile body;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool started = false;
    bool done = false;
    bool aborting = false;
    bool deterministic = false;
    int64_t granted = 0;    // chunks the worker may move
    int64_t moved = 0;      // chunks the worker has moved
    int64_t chunksReceived = 0;  // network: answers and pieces of body that arrived
    int64_t bytesWritten = 0;
    int64_t totalBytes = -1;
    int64_t responseCode = 0;
    std::string error;
    std::exception_ptr handlerError;
    std::map<std::string, std::string> responseHeaders;  // names in lower case
    std::function<void()> wakeWorker;  // set by a network worker while it may wait

private:
    void RunLocal(std::string sourcePath);

    bool _network = false;
    int64_t _chunksSeen = 0;  // main thread
    std::thread _worker;
};

}  // namespace Engine
