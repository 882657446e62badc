#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/web_request_settings.h"

namespace Engine {

class WebRequestState;

// What a network request asks for, fixed when it is sent.
struct HttpRequestOptions {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    WebRequestSettings settings;
    std::string extraCaFile;  // PEM certificates trusted besides the system's store; "" for none
};

// One GET over HTTP or HTTPS through libcurl, run on the request's worker
// thread. The body of a 200 answer streams into the state's body file. A
// transfer broken off after its body began is continued with a range request
// (Range and If-Range) into the same file, at most MAX_RESUMES times; an
// answer of 200 instead of 206 starts the body over. Redirects are followed
// by hand, at most MAX_REDIRECTS, only to http or https and never from https
// to http. Certificates are always verified. Ends with state.Finish(), except
// when the main thread aborts, which finishes the request itself.
class HttpTransfer {
public:
    static constexpr int MAX_REDIRECTS = 5;
    static constexpr int MAX_RESUMES = 3;

    HttpTransfer(WebRequestState& state, HttpRequestOptions options);
    void Run();

    // libcurl's callbacks.
    size_t OnHeaderLine(const char* data, size_t size);
    size_t OnBody(const char* data, size_t size);

private:
    enum class Next { Finished, Again, Stopped };
    enum class BodyUse { Discard, Write };

    Next RunAttempt(void* multi);
    Next AfterAttempt(int curlCode, long status, long proxyCode, const std::string& redirectUrl);
    Next Redirect(long status, const std::string& target);
    bool OnHeadersEnd();
    bool IsAborting() const;

    WebRequestState& _state;
    HttpRequestOptions _options;
    std::string _url;
    std::string _extraCertificates;
    int _redirects = 0;
    int _resumes = 0;

    // The validator of the body being written (a strong ETag or a
    // Last-Modified date) and its total size, -1 when unknown.
    std::string _validator;
    int64_t _total = -1;
    bool _askRange = false;
    bool _rangeSent = false;

    // The answer being received.
    long _status = 0;
    std::map<std::string, std::string> _headers;
    bool _headersDone = false;
    BodyUse _bodyUse = BodyUse::Discard;
    bool _startOver = false;
    std::exception_ptr _fileError;
};

// Header names and schemes compare without case: both are kept and looked
// up in lower case.
std::string AsciiLower(std::string text);

}  // namespace Engine
