/*
 * Wraps one OpenSSL digest context, initialised at construction and at each restart, fed by
 * OnBytes and finalised once by HexDigest, whose stored text marks the digest as ended.
 */
#include "install/loaders/sha256_digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Scripts::FileLoaders {

struct Sha256Digest::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256Digest::Sha256Digest() : _context(std::make_unique<Context>()) { OnRestart(); }

void Sha256Digest::OnRestart() {
    // Clearing the text reopens the digest, since OnBytes drops its input while text is held.
    _hex.clear();
    if (!_context->md || EVP_DigestInit_ex(_context->md, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

// Defined here because unique_ptr needs the complete Context to delete it.
Sha256Digest::~Sha256Digest() = default;

void Sha256Digest::OnBytes(const char* data, size_t size) {
    if (_hex.empty()) EVP_DigestUpdate(_context->md, data, size);
}

std::string Sha256Digest::HexDigest() {
    if (!_hex.empty()) return _hex;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context->md, digest, &length);
    static const char* HEX = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        _hex += HEX[digest[i] >> 4];
        _hex += HEX[digest[i] & 15];
    }
    return _hex;
}

}  // namespace Scripts::FileLoaders
