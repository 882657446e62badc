/*
 * Copies a source file into a target file on a worker thread while the main thread grants chunks,
 * waits and polls. Run() waits for a grant, moves a chunk through CopyPiece(), counts it in
 * `moved` and loops until Finish() publishes the result. On the deterministic clock `granted` and
 * `moved` keep the two threads in step; otherwise the worker never waits for a grant. One
 * condition variable wakes both sides, which is why changes are announced with notify_all().
 */
#include "engine/web/web_request_state.h"

#include <algorithm>
#include <vector>

#include "engine/files/file_error.h"
#include "engine/files/file_system.h"
#include "engine/web/web_request.h"

namespace Engine {
namespace {

// The worker looks at the abort flag between pieces of this size.
constexpr int64_t PIECE_BYTES = 1 << 20;

}  // namespace

// The thread works on this object's members, so it must be joined before they are destroyed.
WebRequestState::~WebRequestState() { Join(); }

void WebRequestState::Start(std::string sourcePath, bool isDeterministic) {
    std::lock_guard lock(mutex);
    started = true;
    deterministic = isDeterministic;
    // The first chunk may move before any frame has granted one; a 20 MiB source then needs two
    // more grants (8 + 8 + 4).
    granted = 1;
    _worker = std::thread([this, path = std::move(sourcePath)]() mutable { Run(std::move(path)); });
}

size_t WebRequestState::CopyPiece(FileHandle& source, size_t maxBytes, bool& writing) {
    if (!observer) return target.CopyFrom(source, maxBytes);
    thread_local std::vector<char> buffer(static_cast<size_t>(PIECE_BYTES));
    size_t n = source.Read(buffer.data(), std::min(maxBytes, buffer.size()));
    if (n == 0) return 0;
    observer->OnBytes(buffer.data(), n);
    // Stays true when Write() throws, which tells Run() that the failure was on the target's side.
    writing = true;
    target.Write(buffer.data(), n);
    writing = false;
    return n;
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
    // The final chunk ends in Finish() without raising `moved`, so `done` must release the wait as
    // well.
    changed.wait(lock, [&] { return done || moved >= granted; });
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
    }
    changed.notify_all();
    // Joined without holding the mutex, since the worker needs it to see the flag and leave. Only
    // after this may the main thread close the target.
    if (_worker.joinable()) _worker.join();
    bool aborted = false;
    {
        std::lock_guard lock(mutex);
        // The worker may have finished before it saw the flag; its result then stands and the file
        // is kept.
        if (!done) {
            done = true;
            aborted = true;
            responseCode = 0;
            error = "Request aborted";
        }
    }
    changed.notify_all();
    if (!aborted) return;
    try {
        target.Close();
    } catch (...) {
    }
    if (removeFileOnAbort) {
        try {
            FileSystem::Delete(targetPath);
        } catch (...) {
            // The caller's own clean-up meets the file again.
        }
    }
}

// Unlike Abort(), gives a transfer it cuts short no result and leaves its file in place.
void WebRequestState::Join() {
    if (!_worker.joinable()) return;
    {
        std::lock_guard lock(mutex);
        if (!done) aborting = true;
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

void WebRequestState::Run(std::string sourcePath) {
    FileHandle source;
    try {
        source = FileHandle::OpenRead(sourcePath);
    } catch (const FileNotFoundException&) {
        Finish(404, "HTTP/1.1 404 Not Found");
        return;
    } catch (const UnauthorizedAccessException&) {
        Finish(403, "HTTP/1.1 403 Forbidden");
        return;
    } catch (const ArgumentException&) {
        Finish(400, "HTTP/1.1 400 Bad Request");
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
        bool writing = false;
        try {
            while (budget > 0) {
                {
                    std::lock_guard lock(mutex);
                    if (aborting) return;
                }
                size_t n = CopyPiece(source, static_cast<size_t>(std::min(budget, PIECE_BYTES)), writing);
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
                // With a 16 MiB source the second chunk uses up its budget before a read has
                // returned 0, so one more byte is asked for. If the source has grown, that byte is
                // already in the target, so it is counted and the next chunk goes on from there.
                size_t n = CopyPiece(source, 1, writing);
                if (n == 0) endOfSource = true;
                std::lock_guard lock(mutex);
                bytesWritten += static_cast<int64_t>(n);
            }
            if (endOfSource) {
                // On the device before the request reports done, so that a
                // power loss never leaves a short file that looks finished.
                target.Sync();
                target.Close();
            }
        } catch (const std::exception& e) {
            // `writing` covers the copy through the observer's buffer, FailedOnWrite() the direct
            // one. Only failures put down to the target are also kept in `handlerError`.
            if (target.FailedOnWrite() || writing || !target.IsOpen()) {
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
