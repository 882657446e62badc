/*
 * Downloads one address into a file and reports the outcome as a value. IntoFile attaches a
 * BodyLimit that counts the bytes as they arrive and throws BodyTooLarge past the limit. The
 * request keeps that exception as its download error, and IsTooLarge later tells it from other
 * failures.
 */
#include "catalogue/web_fetch.h"

#include <memory>

#include "engine/io/exceptions.h"
#include "engine/tasks/waits.h"
#include "engine/web/web_request.h"
#include "engine/web/web_request_body_observer.h"

namespace {

class BodyTooLarge : public Engine::Exception {
public:
    BodyTooLarge() : Engine::Exception("The body is larger than allowed.") {}
};

// Ends the transfer (as a failed write) once the body passes the limit.
class BodyLimit : public Engine::WebRequestBodyObserver {
public:
    explicit BodyLimit(int64_t maxBytes) : _maxBytes(maxBytes) {}
    // A restarted transfer sends its body from the beginning, so bytes of the earlier attempt must
    // not count.
    void OnRestart() override { _seen = 0; }
    void OnBytes(const char*, size_t size) override {
        _seen += static_cast<int64_t>(size);
        // A body of exactly the allowed size passes; one byte more ends the transfer.
        if (_seen > _maxBytes) throw BodyTooLarge();
    }

private:
    int64_t _maxBytes;
    int64_t _seen = 0;
};

bool IsTooLarge(const std::exception_ptr& error) {
    if (!error) return false;
    // The type behind an exception_ptr can be learned only by throwing it again and catching it.
    try {
        std::rethrow_exception(error);
    } catch (const BodyTooLarge&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

Engine::Task<WebFetchResult> WebFetch::IntoFile(std::string url, std::string path,
                                                std::vector<std::pair<std::string, std::string>> headers,
                                                int64_t maxBytes) {
    // Destroyed with the task wherever it waits: the request aborts then.
    std::unique_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    request->SetDownloadHandlerFile(path, true);
    request->SetBodyObserver(std::make_shared<BodyLimit>(maxBytes));
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    request->SendWebRequest();
    while (!request->IsDone()) co_await Engine::NextFrame();
    WebFetchResult result;
    // Everything the caller needs is copied out before the request is disposed.
    result.responseCode = request->ResponseCode();
    result.error = request->Error();
    result.tooLarge = IsTooLarge(request->DownloadHandlerError());
    result.headers = request->GetResponseHeaders();
    request->Dispose();
    co_return result;
}
