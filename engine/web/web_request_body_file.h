#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/files/file_handle.h"
#include "engine/web/web_request_body_observer.h"

namespace Engine {

// The download handler's file. Every byte of a body reaches the file through
// here, on the worker thread (after the main thread opened it), so whatever
// must see the whole body, or happen before a finished body is reported, has
// one place: Append, Restart and Complete. Raises the file layer's errors.
class WebRequestBodyFile {
public:
    // Creates the file, or empties an existing one.
    void Open(const std::string& path);
    bool IsOpen() const { return _file.IsOpen(); }
    const std::string& Path() const { return _file.Path(); }
    void SetObserver(std::shared_ptr<WebRequestBodyObserver> observer) { _observer = std::move(observer); }

    // Bytes written since the last restart.
    int64_t Written() const { return _written; }
    void Append(const char* data, size_t size);
    // Up to `maxBytes` from `source`, inside the kernel unless an observer
    // must see the bytes; 0 at the end of the source.
    size_t AppendFrom(FileHandle& source, size_t maxBytes);
    // Whether the last AppendFrom failure was on the written side.
    bool FailedOnWrite() const { return _failedOnWrite; }
    // Empties the file to write the body from its start again.
    void Restart();
    // The whole body is written: flushes it to the device and closes the
    // file, reporting a failure of either.
    void Complete();
    // Closes without reporting (an aborted transfer).
    void CloseQuietly() noexcept;

private:
    FileHandle _file;
    std::shared_ptr<WebRequestBodyObserver> _observer;
    int64_t _written = 0;
    bool _failedOnWrite = false;
};

}  // namespace Engine
