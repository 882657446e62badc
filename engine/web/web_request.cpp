/*
 * Sends one GET whose body goes to a file, and answers for its progress and result. Handler,
 * observer and headers are set first; SendWebRequest then starts a network transfer or a local
 * copy, or fails at once when the address names neither. The object and the work it started share
 * one WebRequestState, whose results the getters read under its mutex. Dispose lets go of that
 * state, after which the getters return fixed values.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/files/file_system.h"
#include "engine/io/app_paths.h"
#include "engine/io/exceptions.h"
#include "engine/web/web_request_state.h"
#include "engine/web/web_request_system.h"

namespace Engine {
namespace {

// -1 marks a character that is no hex digit, which lets PercentDecode keep a malformed escape as
// it stands.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            // In "a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a space, and the index skips
            // both. "100%" keeps its percent sign, as two characters must follow it.
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The local path an address names, or "" for a scheme this engine cannot read.
std::string LocalPath(const std::string& url) {
    const std::string FILE_SCHEME = "file://";
    if (url.compare(0, FILE_SCHEME.size(), FILE_SCHEME) == 0) {
        std::string rest = url.substr(FILE_SCHEME.size());
        if (rest.compare(0, 9, "localhost") == 0) rest = rest.substr(9);
        return PercentDecode(rest);
    }
    size_t scheme = url.find("://");
    if (scheme != std::string::npos) {
        bool isScheme = scheme > 0;
        for (size_t i = 0; i < scheme; ++i)
            if (!std::isalpha(static_cast<unsigned char>(url[i]))) isScheme = false;
        if (isScheme) return "";
    }
    return url;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url) { return std::make_unique<WebRequest>(url); }

WebRequest::WebRequest(std::string url) : _url(std::move(url)), _state(std::make_shared<WebRequestState>()) {}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SetDownloadHandlerFile(const std::string& path, bool removeFileOnAbort) {
    if (_sent) throw InvalidOperationException("The request has been sent already.");
    _state->body.Open(path);
    _state->targetPath = path;
    _state->removeFileOnAbort = removeFileOnAbort;
}

void WebRequest::SetBodyObserver(std::shared_ptr<WebRequestBodyObserver> observer) {
    if (!_state || _sent) throw InvalidOperationException("The request has been sent already.");
    _state->body.SetObserver(std::move(observer));
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (!_state || _sent) throw InvalidOperationException("The request has been sent already.");
    // The header is later sent as one line, name, colon and value; a line break in either part, or
    // a colon in the name, would change where it splits.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        throw ArgumentException("The header '" + name + "' is not a valid request header.");
    _requestHeaders.emplace_back(name, value);
}

void WebRequest::SendWebRequest() {
    if (!_state) throw InvalidOperationException("The request has been released.");
    if (_sent) throw InvalidOperationException("The request has been sent already.");
    if (!_state->body.IsOpen()) throw InvalidOperationException("The request has no download handler.");
    // Set before anything starts, so a request can be sent only once, even if a step below throws.
    _sent = true;
    auto& system = World::Current().System<WebRequestSystem>();
    if (IsWebAddress(_url)) {
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null, hence the "" below.
        const char* extraCaFile = std::getenv("ADDON_EXTRA_CA_FILE");
        _state->StartNetwork(HttpRequestOptions{_url, _requestHeaders, system.Settings(),
                                                extraCaFile ? extraCaFile : ""});
        system.Add(_state);
        return;
    }
    std::string path = LocalPath(_url);
    // An empty address ends here too and gets its own text. No work is started and nothing is
    // added to the system, so the result is set directly.
    if (path.empty()) {
        std::lock_guard lock(_state->mutex);
        _state->started = true;
        _state->done = true;
        _state->error = _url.empty() ? "Cannot resolve destination host" : "Unsupported protocol";
        return;
    }
    _state->StartLocal(path, system.IsVirtual());
    system.Add(_state);
}

bool WebRequest::IsDone() const {
    // A released request counts as done, so a loop waiting for it ends.
    if (!_state) return true;
    _state->WaitForGrantedChunks();
    std::lock_guard lock(_state->mutex);
    return _state->done;
}

float WebRequest::DownloadProgress() const {
    if (!_state) return 0;
    _state->WaitForGrantedChunks();
    std::lock_guard lock(_state->mutex);
    // Success reads as 1 even when the size was never known or the body is empty. Until then an
    // unknown total (-1) or one of 0 gives 0, which also avoids dividing by zero; 250 of 1000
    // bytes give 0.25.
    if (_state->done && _state->error.empty()) return 1;
    if (_state->totalBytes <= 0) return 0;
    // A local source that grows while it is copied must not read past 1.
    return static_cast<float>(
        std::min(1.0, static_cast<double>(_state->bytesWritten) / static_cast<double>(_state->totalBytes)));
}

int64_t WebRequest::ResponseCode() const {
    if (!_state) return 0;
    _state->WaitForGrantedChunks();
    std::lock_guard lock(_state->mutex);
    return _state->responseCode;
}

std::string WebRequest::Error() const {
    if (!_state) return "";
    _state->WaitForGrantedChunks();
    std::lock_guard lock(_state->mutex);
    return _state->error;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    if (!_state) return "";
    std::lock_guard lock(_state->mutex);
    // OnHeaderLine stores the names in lower case, so the lookup must lower its key as well.
    auto found = _state->responseHeaders.find(AsciiLower(name));
    return found != _state->responseHeaders.end() ? found->second : "";
}

std::map<std::string, std::string> WebRequest::GetResponseHeaders() const {
    if (!_state) return {};
    std::lock_guard lock(_state->mutex);
    return _state->responseHeaders;
}

std::exception_ptr WebRequest::DownloadHandlerError() const {
    if (!_state) return nullptr;
    _state->WaitForGrantedChunks();
    std::lock_guard lock(_state->mutex);
    return _state->handlerError;
}

void WebRequest::Abort() {
    if (_state) _state->Abort();
}

void WebRequest::Dispose() {
    if (!_state) return;
    // Aborting first keeps Join from waiting for the rest of the download. The state is dropped
    // last, and a second call, such as the destructor's after an explicit Dispose, returns at the
    // check above.
    _state->Abort();
    _state->Join();
    _state.reset();
}

}  // namespace Engine
