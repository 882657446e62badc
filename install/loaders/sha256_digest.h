#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/web/web_request_body_observer.h"

namespace Scripts::FileLoaders {

// A SHA-256 digest fed piece by piece (OpenSSL's EVP interface). As a body
// observer it hashes a copy on the transfer's worker while the copy is
// written, starting again when the body starts over; the main thread reads
// the digest once the transfer is done.
class Sha256Digest : public Engine::WebRequestBodyObserver {
public:
    Sha256Digest();
    ~Sha256Digest() override;
    Sha256Digest(const Sha256Digest&) = delete;
    Sha256Digest& operator=(const Sha256Digest&) = delete;

    void OnRestart() override;
    void OnBytes(const char* data, size_t size) override;
    // 64 lowercase hex digits; ends the digest (later bytes are ignored).
    std::string HexDigest();

private:
    struct Context;
    std::unique_ptr<Context> _context;
    std::string _hex;
};

}  // namespace Scripts::FileLoaders
