/*
 * Turns libcurl's result codes into a small set of fixed texts and tells which failures a resume
 * may mend. HttpTransfer::AfterAttempt asks IsBrokenTransfer first, and uses TransferErrorText
 * once no further attempt is made.
 */
#include "engine/web/transfer_error_text.h"

#include <curl/curl.h>

#include "engine/web/http_status_text.h"

namespace Engine {

std::string TransferErrorText(int curlCode, long proxyConnectCode) {
    // A proxy that refused the tunnel answered for the destination.
    if (proxyConnectCode != 0 && (proxyConnectCode < 200 || proxyConnectCode >= 300)) {
        // HttpStatusText repeats the number, so a proxy's 407 reads "407 HTTP/1.1 407" followed by
        // the reason. This comes before the switch because libcurl's own code would only tell that
        // the connection failed.
        std::string text = std::to_string(proxyConnectCode);
        text += ' ';
        text += HttpStatusText(proxyConnectCode);
        return text;
    }
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return "Failed to receive data";
        case CURLE_GOT_NOTHING:
            return "Received no data in response";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
            return "SSL CA certificate error";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_USE_SSL_FAILED:
            return "Unable to complete SSL connection";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_ABORTED_BY_CALLBACK:
            return "Request aborted";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported protocol";
        default:
            return curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
}

// Failures to resolve, connect or agree on TLS are left out. A timeout counts, since a stalled
// body ends as one. CURLE_OK with a short body is not covered here; AfterAttempt tests for it
// separately.
bool IsBrokenTransfer(int curlCode) {
    CURLcode code = static_cast<CURLcode>(curlCode);
    return code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR ||
           code == CURLE_OPERATION_TIMEDOUT;
}

}  // namespace Engine
