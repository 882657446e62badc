/*
 * A small threaded HTTP or TLS server for tests. One thread accepts connections and gives each its
 * own thread, which does the TLS handshake if needed and then either sends the fixed greeting or
 * reads a request's head, records it and calls the handler. _mutex guards the recorded requests
 * and the greeting, and pairs with _stopped so that stopping wakes handlers that are pausing. The
 * destructor raises the stop flag, then joins the accepting thread before the connection threads.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

#include "tests/support/test_certificate.h"

namespace TestSupport {
namespace {

// Tested before each read, so a head may pass this by up to one 4096-byte buffer.
constexpr size_t MAX_REQUEST_BYTES = 64 * 1024;
// Limits each single receive or send on a socket, not the whole exchange.
constexpr int IO_TIMEOUT_SECONDS = 5;

std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The caller owns the returned descriptor. If bind or listen fails, it is closed before the throw.
int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays zero, which asks the system for a free one; getsockname then reads back which
    // it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Borrows the socket and the SSL object, which Serve closes and frees. A null SSL pointer means a
// plain connection.
class SocketConnection : public LoopbackConnection {
public:
    SocketConnection(int socket, SSL* ssl, LoopbackServer& server) : _socket(socket), _ssl(ssl), _server(server) {}

    bool Send(const std::string& bytes) override {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // Either call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // write to a closed plain socket into an error return instead of a SIGPIPE that would
            // end the test process.
            long n = _ssl ? SSL_write(_ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent))
                          : ::send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    bool Pause(std::chrono::milliseconds duration) override { return _server.Pause(duration); }

    bool PeerClosed() override {
        // The zero timeout below makes this a glance, not a wait. POLLRDHUP has to be asked for,
        // while POLLHUP and POLLERR are reported regardless.
        pollfd peer{_socket, POLLRDHUP, 0};
        return ::poll(&peer, 1, 0) > 0 && (peer.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

    // Reads up to the blank line that ends the request's head.
    bool ReadHead(std::string& head) {
        char buffer[4096];
        // One read may bring bytes beyond the blank line; they stay in head, and ParseHead stops
        // before them.
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (head.size() > MAX_REQUEST_BYTES) return false;
            long n = _ssl ? SSL_read(_ssl, buffer, sizeof buffer) : ::recv(_socket, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            head.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

private:
    int _socket;
    SSL* _ssl;
    LoopbackServer& _server;
};

// Needs a head that holds a blank line, as ReadHead ensures. For "GET /a?b=1 HTTP/1.1" the spaces
// are at 3 and 10, so the target is the 6 characters from position 4.
LoopbackRequest ParseHead(const std::string& head) {
    LoopbackRequest request;
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    size_t space = first.find(' ');
    request.method = first.substr(0, space);
    size_t second = first.find(' ', space + 1);
    request.target = first.substr(space + 1, second - space - 1);
    size_t start = lineEnd + 2;
    while (start < head.size()) {
        size_t end = head.find("\r\n", start);
        if (end == std::string::npos || end == start) break;
        std::string line = head.substr(start, end - start);
        size_t colon = line.find(':');
        if (colon != std::string::npos) request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        start = end + 2;
    }
    return request;
}

}  // namespace

std::string LoopbackRequest::Header(const std::string& name) const {
    auto found = headers.find(Lower(name));
    return found != headers.end() ? found->second : "";
}

LoopbackServer::LoopbackServer(LoopbackHandler handler, const TestCertificate* certificate)
    : _handler(std::move(handler)) {
    if (certificate) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        if (!context || SSL_CTX_use_certificate_file(context, certificate->CertificateFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, certificate->KeyFile().c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("cannot load the test certificate");
        _tls = context;
    }
    _listener = ListenOnLoopback(_port);
    // Started last, because Accept and Serve use the listener and the TLS context from the moment
    // the thread runs.
    _acceptor = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the mutex keeps a Pause from testing it and then missing the
        // notification. The lock must be gone before the joins, since the other threads take it
        // too.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    // The acceptor adds to _connections, so it has to end before that list is walked.
    _acceptor.join();
    for (auto& connection : _connections) connection.join();
    ::close(_listener);
    if (_tls) SSL_CTX_free(static_cast<SSL_CTX*>(_tls));
}

std::unique_ptr<LoopbackServer> LoopbackServer::Greeting(std::string bytes) {
    // The handler can be empty because Serve does not call it when a greeting is set. The
    // accepting thread is already running here, hence the lock for the assignment.
    auto server = std::make_unique<LoopbackServer>(LoopbackHandler{});
    std::lock_guard lock(server->_mutex);
    server->_greeting = std::move(bytes);
    return server;
}

std::string LoopbackServer::Url(const std::string& path) const {
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<LoopbackRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

bool LoopbackServer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(_mutex);
    // wait_for returns the predicate's value, true when stopping, so the result is negated. The
    // mutex is released during the wait, and other connections carry on.
    return !_stopped.wait_for(lock, duration, [&] { return _stopping.load(); });
}

void LoopbackServer::Accept() {
    while (!_stopping) {
        pollfd listener{_listener, POLLIN, 0};
        // Waking every 50 ms lets the loop notice _stopping even if nobody connects.
        if (::poll(&listener, 1, 50) <= 0) continue;
        int socket = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        timeval timeout{IO_TIMEOUT_SECONDS, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        std::lock_guard lock(_mutex);
        _connections.emplace_back([this, socket] { Serve(socket); });
    }
}

// Owns the socket from here on and closes it on the failed handshake as well as at the end.
void LoopbackServer::Serve(int socket) {
    SSL* ssl = nullptr;
    if (_tls) {
        ssl = SSL_new(static_cast<SSL_CTX*>(_tls));
        SSL_set_fd(ssl, socket);
        if (SSL_accept(ssl) != 1) {
            // The client refused the certificate, or spoke no TLS.
            ERR_clear_error();
            SSL_free(ssl);
            ::close(socket);
            return;
        }
    }
    SocketConnection connection(socket, ssl, *this);
    std::string greeting;
    {
        // Copied under the lock so that the sending happens without it.
        std::lock_guard lock(_mutex);
        greeting = _greeting;
    }
    std::string head;
    if (!greeting.empty()) {
        connection.Send(greeting);
    } else if (connection.ReadHead(head)) {
        LoopbackRequest request = ParseHead(head);
        {
            // Recorded before the handler runs, so a client that has its answer will find the
            // request in Requests(). The lock ends before the handler starts, because a handler
            // that calls Pause takes the same mutex and would deadlock.
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
        }
        _handler(request, connection);
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

int ClosedLoopbackPort() {
    int port = 0;
    int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

// HttpAnswer(200, "ok") gives the status line, "Content-Length: 2", "Connection: close", a blank
// line and "ok". The length counts bytes, and an extra header without its own line end would
// swallow the blank line.
std::string HttpAnswer(int status, const std::string& body, const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

}  // namespace TestSupport
