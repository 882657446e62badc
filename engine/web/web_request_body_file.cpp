#include "engine/web/web_request_body_file.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

constexpr size_t OBSERVED_COPY_BYTES = 1 << 20;

}  // namespace

void WebRequestBodyFile::Open(const std::string& path) {
    _file = FileHandle::Create(path);
    _written = 0;
}

void WebRequestBodyFile::Append(const char* data, size_t size) {
    _file.Write(data, size);
    _written += static_cast<int64_t>(size);
    if (_observer) _observer->OnBytes(data, size);
}

size_t WebRequestBodyFile::AppendFrom(FileHandle& source, size_t maxBytes) {
    if (_observer) {
        std::vector<char> buffer(std::min(maxBytes, OBSERVED_COPY_BYTES));
        _failedOnWrite = false;
        size_t n = source.Read(buffer.data(), buffer.size());
        _failedOnWrite = true;
        if (n > 0) Append(buffer.data(), n);
        _failedOnWrite = false;
        return n;
    }
    try {
        size_t n = _file.CopyFrom(source, maxBytes);
        _written += static_cast<int64_t>(n);
        _failedOnWrite = false;
        return n;
    } catch (...) {
        _failedOnWrite = _file.FailedOnWrite();
        throw;
    }
}

void WebRequestBodyFile::Restart() {
    _file.Truncate();
    _written = 0;
    if (_observer) _observer->OnRestart();
}

void WebRequestBodyFile::Complete() {
    // On the device before the request reports done, so that a power loss
    // never leaves a short file that looks finished. A failed flush or close
    // is a failed write.
    _failedOnWrite = true;
    _file.Sync();
    _file.Close();
    _failedOnWrite = false;
}

void WebRequestBodyFile::CloseQuietly() noexcept {
    try {
        _file.Close();
    } catch (...) {
    }
}

}  // namespace Engine
