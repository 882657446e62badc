#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/files/file_handle.h"
#include "engine/web/download_observer.h"

namespace Engine {

// What a request's worker and the main thread share. Every field below the
// mutex is guarded by it; the worker thread is started and joined only by the
// main thread.
class WebRequestState {
public:
    ~WebRequestState();

    // Main thread.
    void Start(std::string sourcePath, bool deterministic);
    // One more chunk may move (virtual clock only).
    void GrantChunk();
    // Waits (virtual clock) until the granted chunks are moved or the transfer ended.
    void WaitForGrantedChunks() const;
    void Abort();
    // Stops and joins the worker; safe to call more than once.
    void Join();
    bool IsRunning() const;

    std::string targetPath;
    bool removeFileOnAbort = false;
    FileHandle target;
    std::shared_ptr<DownloadObserver> observer;  // set before Start; the worker's alone afterwards

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool started = false;
    bool done = false;
    bool aborting = false;
    bool deterministic = false;
    int64_t granted = 0;    // chunks the worker may move
    int64_t moved = 0;      // chunks the worker has moved
    int64_t bytesWritten = 0;
    int64_t totalBytes = -1;
    int64_t responseCode = 0;
    std::string error;
    std::exception_ptr handlerError;

private:
    void Run(std::string sourcePath);
    // Moves up to `maxBytes` into the target; `writing` tells a failed write
    // from a failed read.
    size_t CopyPiece(FileHandle& source, size_t maxBytes, bool& writing);
    void Finish(int64_t code, std::string errorText, std::exception_ptr fileError = nullptr);

    std::thread _worker;
};

}  // namespace Engine
