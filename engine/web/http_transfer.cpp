/*
 * Downloads one address with libcurl's multi interface as a loop of attempts, each on a fresh easy
 * handle. Run repeats RunAttempt while it answers Next::Again. During an attempt libcurl calls
 * OnHeaderLine and OnBody on the same thread, and they leave their findings in the members that
 * AfterAttempt reads to finish, resume, redirect or fail. The address, validator, total size and
 * the two counters carry over between attempts, while the status, headers and body use start
 * afresh. The progress fields shared with the other thread are changed under the state's mutex.
 */
#include "engine/web/http_transfer.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/web/http_status_text.h"
#include "engine/web/transfer_error_text.h"
#include "engine/web/web_request_state.h"

namespace Engine {
namespace {

// The most body libcurl hands to one callback: fewer, larger writes.
constexpr long BUFFER_BYTES = 512 * 1024;
// The worker looks at the abort flag at least this often; Abort() also wakes it.
constexpr int POLL_MS = 1000;

// curl_global_init must run before any handle is made; call_once makes workers that start together
// wait until the first has finished it.
void InitLibcurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Strips spaces and tabs only: " \tgzip " has its first kept character at 2 and its last at 5, so
// 4 characters remain. A text of blanks alone gives "".
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string SchemeOf(const std::string& url) {
    size_t end = url.find("://");
    return end == std::string::npos ? "" : AsciiLower(url.substr(0, end));
}

// The whole text must be a number of zero or more: from_chars takes no leading blank or plus sign
// and reports overflow, and "12a" fails because parsing stops before its end. `out` may have been
// written even then, so use it only after true.
bool ParseNumber(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "bytes FIRST-LAST/TOTAL" (TOTAL may be "*", read as -1).
bool ParseContentRange(const std::string& value, int64_t& first, int64_t& total) {
    const std::string UNIT = "bytes ";
    if (value.compare(0, UNIT.size(), UNIT) != 0) return false;
    size_t dash = value.find('-', UNIT.size()), slash = value.find('/', UNIT.size());
    if (dash == std::string::npos || slash == std::string::npos || dash > slash) return false;
    if (!ParseNumber(value.substr(UNIT.size(), dash - UNIT.size()), first)) return false;
    std::string totalText = value.substr(slash + 1);
    if (totalText == "*") {
        total = -1;
        return true;
    }
    return ParseNumber(totalText, total);
}

// An exception_ptr cannot be inspected directly, so it is thrown again to reach the message.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// libcurl takes plain function pointers, so this and WriteCallback pass the call on to the object
// given as HEADERDATA or WRITEDATA. A result other than size * count makes libcurl end the
// transfer.
size_t HeaderCallback(char* data, size_t size, size_t count, void* transfer) {
    return static_cast<HttpTransfer*>(transfer)->OnHeaderLine(data, size * count);
}

size_t WriteCallback(char* data, size_t size, size_t count, void* transfer) {
    return static_cast<HttpTransfer*>(transfer)->OnBody(data, size * count);
}

// Adds the extra PEM certificates to the store libcurl filled from the
// system's; a file without any certificate fails the handshake.
CURLcode AddExtraCertificates(CURL*, void* sslContext, void* pemText) {
    // This is the address of _extraCertificates. The BIO reads that memory in place, so the string
    // must stay unchanged during the transfer.
    const std::string& pem = *static_cast<const std::string*>(pemText);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return CURLE_SSL_CACERT_BADFILE;
    int read = 0;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);
        // The store holds its own reference, so this releases only the one from the read.
        X509_free(certificate);
        ++read;
    }
    BIO_free(bio);
    // The read that ends the loop leaves an error in OpenSSL's queue for this thread, where a
    // later TLS call could be blamed for it.
    ERR_clear_error();
    return read > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

// _url is taken from _options, not from the moved parameter; this relies on _options being
// declared before _url in the class.
HttpTransfer::HttpTransfer(WebRequestState& state, HttpRequestOptions options)
    : _state(state), _options(std::move(options)), _url(_options.url) {}

void HttpTransfer::Run() {
    InitLibcurl();
    // Read once for all attempts. An unreadable file leaves the text empty, which
    // AddExtraCertificates turns into a failed handshake.
    if (!_options.extraCaFile.empty()) {
        std::ifstream in(_options.extraCaFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        _extraCertificates = text.str();
    }
    CURLM* multi = curl_multi_init();
    if (!multi) {
        _state.Finish(0, "Cannot start a transfer");
        return;
    }
    {
        std::lock_guard lock(_state.mutex);
        _state.wakeWorker = [multi] { curl_multi_wakeup(multi); };
    }
    // One multi handle serves all attempts, so libcurl can reuse a connection it kept open, and
    // wakeWorker stays valid from one attempt to the next.
    Next next = Next::Again;
    while (next == Next::Again) next = RunAttempt(multi);
    {
        // The function captured the raw handle, so it is withdrawn under the mutex before the
        // handle is destroyed.
        std::lock_guard lock(_state.mutex);
        _state.wakeWorker = nullptr;
    }
    curl_multi_cleanup(multi);
}

HttpTransfer::Next HttpTransfer::RunAttempt(void* multiHandle) {
    if (IsAborting()) return Next::Stopped;
    CURLM* multi = static_cast<CURLM*>(multiHandle);
    CURL* easy = curl_easy_init();
    if (!easy) {
        _state.Finish(0, "Cannot start a transfer");
        return Next::Finished;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : _options.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // A range is asked for only after AfterAttempt chose to resume and bytes are in the file. With
    // 4096 bytes written the header is "Range: bytes=4096-", the first missing byte, as offsets
    // count from 0.
    _rangeSent = _askRange && _state.body.Written() > 0;
    if (_rangeSent) {
        headers = curl_slist_append(headers, ("Range: bytes=" + std::to_string(_state.body.Written()) + "-").c_str());
        // If the content has changed since, the server answers 200 with the whole body instead of
        // 206; without this header the file could join two versions.
        headers = curl_slist_append(headers, ("If-Range: " + _validator).c_str());
    }
    // Only what belongs to a single answer is reset. _total and _validator stay, because they
    // describe the bytes already in the file.
    _status = 0;
    _headers.clear();
    _headersDone = false;
    _bodyUse = BodyUse::Discard;
    _startOver = false;

    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // libcurl only reports the target, as CURLINFO_REDIRECT_URL, so that Redirect can check and
    // count each hop.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not mix with worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, HeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, _options.settings.connectTimeoutSeconds);
    // Less than one byte a second for the configured time ends the transfer as timed out; a slow
    // transfer that keeps moving has no overall limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _options.settings.lowSpeedTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    // Otherwise a proxy's answer to CONNECT would reach OnHeaderLine, and its 200 would be taken
    // for the server's.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, BUFFER_BYTES);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "addon-catalogue");
    if (!_options.extraCaFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddExtraCertificates);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &_extraCertificates);
    }

    curl_multi_add_handle(multi, easy);
    // No CURLcode is negative, so -1 means that the transfer is still running.
    int curlCode = -1;
    while (curlCode < 0 && !IsAborting()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) curlCode = message->data.result;
        // Sleeps until a socket is ready, a timer of libcurl's is due, wakeWorker is called or
        // POLL_MS has passed.
        if (curlCode < 0) curl_multi_poll(multi, nullptr, 0, POLL_MS, nullptr);
    }
    long status = 0, proxyCode = 0;
    char* redirect = nullptr;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &proxyCode);
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect);
    // The reported pointer belongs to the easy handle, so the text is copied before the cleanup.
    // The header list is freed last because libcurl uses it without copying.
    std::string redirectUrl = redirect ? redirect : "";
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    // An abort can leave curlCode at -1 or make OnBody refuse data; neither may be reported as a
    // transfer error.
    if (IsAborting()) return Next::Stopped;
    return AfterAttempt(curlCode, status, proxyCode, redirectUrl);
}

HttpTransfer::Next HttpTransfer::AfterAttempt(int curlCode, long status, long proxyCode,
                                              const std::string& redirectUrl) {
    WebRequestBodyFile& body = _state.body;
    try {
        // A stored file error and _startOver are looked at first: both made a callback return 0,
        // so curlCode shows only the refused write and not its cause.
        if (_fileError) std::rethrow_exception(_fileError);
        if (_startOver) {
            // A partial answer that does not continue this body.
            if (_resumes >= MAX_RESUMES) {
                _state.Finish(0, TransferErrorText(CURLE_PARTIAL_FILE, 0));
                return Next::Finished;
            }
            // Starting over counts as a resume too, so a server that keeps sending unsuitable
            // ranges cannot hold the loop forever.
            ++_resumes;
            _askRange = false;
            body.Restart();
            return Next::Again;
        }
        if (curlCode == CURLE_OK && status >= 300 && status < 400 && !redirectUrl.empty())
            return Redirect(status, redirectUrl);
        // With a known total of 1000, 1000 bytes written complete the body, while 800 go on to the
        // resume branch below. Without a total, libcurl's success is enough. The code reported is
        // 200 even when the last piece came as a 206.
        if (curlCode == CURLE_OK && _bodyUse == BodyUse::Write && (_total < 0 || body.Written() == _total)) {
            body.Complete();
            _state.Finish(200, "");
            return Next::Finished;
        }
        if (_bodyUse == BodyUse::Write && (curlCode == CURLE_OK || IsBrokenTransfer(curlCode)) &&
            _resumes < MAX_RESUMES) {
            ++_resumes;
            // Without a validator nothing shows that the rest would belong to the same content, so
            // the body is fetched again from the beginning.
            _askRange = !_validator.empty();
            if (!_askRange) body.Restart();
            return Next::Again;
        }
        // The headers alone settle an answer whose body is discarded, so a 404 is reported as such
        // even if its body broke off.
        if (_headersDone && _bodyUse == BodyUse::Discard) {
            _state.Finish(status, HttpStatusText(status));
            return Next::Finished;
        }
        // Reached without a usable answer or with the resumes used up. CURLE_OK here means a short
        // body, so it is given the text of a partial file.
        _state.Finish(0, TransferErrorText(curlCode == CURLE_OK ? CURLE_PARTIAL_FILE : curlCode, proxyCode));
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        _state.Finish(0, "Failed to write data: " + WhatOf(error), error);
    }
    return Next::Finished;
}

// Refusals finish with the redirect's own status. Five hops are followed and the sixth is refused.
// Since _url moves along, the https check compares each target with the hop just before it.
HttpTransfer::Next HttpTransfer::Redirect(long status, const std::string& target) {
    std::string scheme = SchemeOf(target);
    if (scheme != "http" && scheme != "https") {
        _state.Finish(status, "Redirect to an address that is neither http nor https refused");
    } else if (SchemeOf(_url) == "https" && scheme == "http") {
        _state.Finish(status, "Redirect from https to http refused");
    } else if (_redirects >= MAX_REDIRECTS) {
        _state.Finish(status, "Too many redirects");
    } else {
        ++_redirects;
        _url = target;
        return Next::Again;
    }
    return Next::Finished;
}

size_t HttpTransfer::OnHeaderLine(const char* data, size_t size) {
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        // A new answer (after an interim one): its own status and headers.
        size_t space = line.find(' ');
        int64_t code = 0;
        // In "HTTP/1.1 206 Partial Content" the space is at 8 and the three characters after it
        // give 206; an unreadable code becomes 0.
        _status = space != std::string::npos && ParseNumber(line.substr(space + 1, 3), code) ? static_cast<long>(code) : 0;
        _headers.clear();
        return size;
    }
    // The blank line closes the header block; returning 0 stops the transfer before its body is
    // read.
    if (line.empty()) return OnHeadersEnd() ? size : 0;
    size_t colon = line.find(':');
    if (colon == std::string::npos) return size;
    std::string name = AsciiLower(Trim(line.substr(0, colon)));
    std::string value = Trim(line.substr(colon + 1));
    auto [it, inserted] = _headers.emplace(name, value);
    // A repeated header is joined into one value: "a" and then "b" become "a, b".
    if (!inserted) it->second += ", " + value;
    return size;
}

// Chooses what OnBody does with the data to come. Any answer but a 200 or a fitting 206 keeps the
// Discard set by RunAttempt.
bool HttpTransfer::OnHeadersEnd() {
    if (_status >= 100 && _status < 200) return true;  // an interim answer; the real one follows
    _headersDone = true;
    WebRequestBodyFile& body = _state.body;
    try {
        if (_status == 200) {
            // The whole body, also when a range was asked for.
            if (body.Written() > 0) body.Restart();
            int64_t length = -1;
            auto found = _headers.find("content-length");
            _total = found != _headers.end() && ParseNumber(found->second, length) ? length : -1;
            auto etag = _headers.find("etag");
            auto modified = _headers.find("last-modified");
            // If-Range needs a strong validator, so a weak ETag ("W/" in front) is passed over for
            // the date, and without a date the validator is empty.
            if (etag != _headers.end() && etag->second.compare(0, 2, "W/") != 0)
                _validator = etag->second;
            else
                _validator = modified != _headers.end() ? modified->second : "";
            _bodyUse = BodyUse::Write;
        } else if (_status == 206 && _rangeSent) {
            int64_t first = -1, total = -1;
            auto range = _headers.find("content-range");
            // The piece must begin where the file ends: after 4096 bytes only a first of 4096
            // fits. Totals are compared only when both are known.
            if (range == _headers.end() || !ParseContentRange(range->second, first, total) || first != body.Written() ||
                (total >= 0 && _total >= 0 && total != _total)) {
                _startOver = true;
                return false;
            }
            if (total >= 0) _total = total;
            _bodyUse = BodyUse::Write;
        }
    } catch (...) {
        // An exception must not pass through libcurl's C code, so it is kept here and thrown again
        // in AfterAttempt.
        _fileError = std::current_exception();
        return false;
    }
    {
        std::lock_guard lock(_state.mutex);
        _state.responseHeaders = _headers;
        if (_bodyUse == BodyUse::Write) _state.totalBytes = _total;
        _state.bytesWritten = body.Written();
        ++_state.chunksReceived;
    }
    _state.changed.notify_all();
    return true;
}

size_t HttpTransfer::OnBody(const char* data, size_t size) {
    if (_bodyUse != BodyUse::Write) return size;  // a redirect's or an error's body
    try {
        // Written outside the lock, so that readers of the progress do not wait for the disk.
        _state.body.Append(data, size);
    } catch (...) {
        _fileError = std::current_exception();
        return 0;
    }
    {
        std::lock_guard lock(_state.mutex);
        _state.bytesWritten = _state.body.Written();
        ++_state.chunksReceived;
        if (_state.aborting) return 0;
    }
    _state.changed.notify_all();
    return size;
}

bool HttpTransfer::IsAborting() const {
    std::lock_guard lock(_state.mutex);
    return _state.aborting;
}

std::string AsciiLower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Engine
