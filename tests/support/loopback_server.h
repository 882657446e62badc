#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class TestCertificate;

// One request as the server read it.
struct LoopbackRequest {
    std::string method;
    std::string target;                          // the path and query as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string Header(const std::string& name) const;
};

// The server's side of one accepted connection, plain or TLS. A handler
// writes whatever bytes it likes and returns; the connection is closed then.
class LoopbackConnection {
public:
    virtual ~LoopbackConnection() = default;
    // False once the peer is gone.
    virtual bool Send(const std::string& bytes) = 0;
    // Waits `duration`, or less when the server stops; false if it stopped.
    virtual bool Pause(std::chrono::milliseconds duration) = 0;
    // True once the peer has closed or reset the connection.
    virtual bool PeerClosed() = 0;
};

using LoopbackHandler = std::function<void(const LoopbackRequest&, LoopbackConnection&)>;

// A server on 127.0.0.1 at a free port, for tests only: each connection gets
// a thread of its own that reads one request (bounded in size and time) and
// hands it to the handler. With a certificate it speaks TLS. Stopping (the
// destructor) ends pauses at once and joins every thread.
class LoopbackServer {
public:
    explicit LoopbackServer(LoopbackHandler handler, const TestCertificate* certificate = nullptr);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // A server that sends `bytes` as soon as a connection is made, reads
    // nothing, and closes (a peer that speaks some other protocol).
    static std::unique_ptr<LoopbackServer> Greeting(std::string bytes);

    int Port() const { return _port; }
    // http(s)://127.0.0.1:PORT followed by `path`.
    std::string Url(const std::string& path = "/") const;
    std::vector<LoopbackRequest> Requests() const;
    // Waits until the server stops, at most `duration`; false if it stopped.
    bool Pause(std::chrono::milliseconds duration);

private:
    void Accept();
    void Serve(int socket);

    LoopbackHandler _handler;
    std::string _greeting;
    void* _tls = nullptr;  // SSL_CTX*
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    std::vector<LoopbackRequest> _requests;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int ClosedLoopbackPort();

// A full answer: status line, Content-Length, Connection: close, the extra
// header lines (each ending in "\r\n"), then the body.
std::string HttpAnswer(int status, const std::string& body, const std::string& extraHeaders = "");

}  // namespace TestSupport
