#include "engine/web/web_request_state.h"

#include <algorithm>

#include "engine/files/file_error.h"
#include "engine/files/file_system.h"
#include "engine/web/http_status_text.h"
#include "engine/web/web_request.h"

namespace Engine {
namespace {

// The worker looks at the abort flag between pieces of this size.
constexpr int64_t PIECE_BYTES = 1 << 20;

}  // namespace

WebRequestState::~WebRequestState() { Join(); }

void WebRequestState::StartLocal(std::string sourcePath, bool isDeterministic) {
    std::lock_guard lock(mutex);
    started = true;
    deterministic = isDeterministic;
    granted = 1;
    _worker = std::thread([this, path = std::move(sourcePath)]() mutable { RunLocal(std::move(path)); });
}

void WebRequestState::StartNetwork(HttpRequestOptions options) {
    std::lock_guard lock(mutex);
    started = true;
    _network = true;
    _worker = std::thread([this, options = std::move(options)]() mutable { HttpTransfer(*this, std::move(options)).Run(); });
}

void WebRequestState::GrantChunk() {
    {
        std::lock_guard lock(mutex);
        if (done) return;
        ++granted;
    }
    changed.notify_all();
}

void WebRequestState::WaitForGrantedChunks() const {
    std::unique_lock lock(mutex);
    if (!deterministic) return;
    changed.wait(lock, [&] { return done || moved >= granted; });
}

void WebRequestState::WaitForNextChunk(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    changed.wait_until(lock, deadline, [&] { return done || chunksReceived != _chunksSeen; });
    _chunksSeen = chunksReceived;
}

bool WebRequestState::IsRunning() const {
    std::lock_guard lock(mutex);
    return started && !done;
}

void WebRequestState::Abort() {
    {
        std::lock_guard lock(mutex);
        if (!started || done) return;
        aborting = true;
        if (wakeWorker) wakeWorker();
    }
    changed.notify_all();
    if (_worker.joinable()) _worker.join();
    bool aborted = false;
    {
        std::lock_guard lock(mutex);
        if (!done) {
            done = true;
            aborted = true;
            responseCode = 0;
            error = "Request aborted";
        }
    }
    changed.notify_all();
    if (!aborted) return;
    body.CloseQuietly();
    if (removeFileOnAbort) {
        try {
            FileSystem::Delete(targetPath);
        } catch (...) {
            // The caller's own clean-up meets the file again.
        }
    }
}

void WebRequestState::Join() {
    if (!_worker.joinable()) return;
    {
        std::lock_guard lock(mutex);
        if (!done) aborting = true;
        if (wakeWorker) wakeWorker();
    }
    changed.notify_all();
    _worker.join();
}

void WebRequestState::Finish(int64_t code, std::string errorText, std::exception_ptr fileError) {
    {
        std::lock_guard lock(mutex);
        if (done) return;
        done = true;
        responseCode = code;
        error = std::move(errorText);
        handlerError = std::move(fileError);
    }
    changed.notify_all();
}

void WebRequestState::RunLocal(std::string sourcePath) {
    FileHandle source;
    try {
        source = FileHandle::OpenRead(sourcePath);
    } catch (const FileNotFoundException&) {
        Finish(404, HttpStatusText(404));
        return;
    } catch (const UnauthorizedAccessException&) {
        Finish(403, HttpStatusText(403));
        return;
    } catch (const ArgumentException&) {
        Finish(400, HttpStatusText(400));
        return;
    } catch (...) {
        Finish(0, "Cannot connect to destination host");
        return;
    }
    {
        std::lock_guard lock(mutex);
        totalBytes = source.Size();
    }

    for (;;) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return aborting || !deterministic || granted > moved; });
            if (aborting) return;  // Abort() finishes the request.
        }
        int64_t budget = WebRequest::CHUNK_BYTES;
        bool endOfSource = false;
        try {
            while (budget > 0) {
                {
                    std::lock_guard lock(mutex);
                    if (aborting) return;
                }
                size_t n = body.AppendFrom(source, static_cast<size_t>(std::min(budget, PIECE_BYTES)));
                if (n == 0) {
                    endOfSource = true;
                    break;
                }
                budget -= static_cast<int64_t>(n);
                std::lock_guard lock(mutex);
                bytesWritten += static_cast<int64_t>(n);
            }
            // A chunk that ends exactly at the end of the source finishes now,
            // not one frame later.
            if (!endOfSource && bytesWritten >= totalBytes) {
                size_t n = body.AppendFrom(source, 1);
                if (n == 0) endOfSource = true;
                std::lock_guard lock(mutex);
                bytesWritten += static_cast<int64_t>(n);
            }
            if (endOfSource) body.Complete();
        } catch (const std::exception& e) {
            if (body.FailedOnWrite() || !body.IsOpen()) {
                Finish(0, std::string("Failed to write data: ") + e.what(), std::current_exception());
            } else {
                Finish(0, std::string("Failed to receive data: ") + e.what());
            }
            return;
        } catch (...) {
            Finish(0, "Failed to receive data");
            return;
        }
        if (endOfSource) {
            Finish(200, "");
            return;
        }
        {
            std::lock_guard lock(mutex);
            ++moved;
        }
        changed.notify_all();
    }
}

}  // namespace Engine
