/*
 * Joins paths and tells web addresses from local ones by text alone, without touching disk or
 * network. SchemePrefix finds the scheme for both web checks, and StreamingAssetAddress relies on
 * IsWebAddress to choose between a plain path join and a percent-encoded address.
 */
#include "engine/io/app_paths.h"

#include <cctype>

namespace Engine {
namespace {

// The scheme in lower case with its "://", or "" when the text has none.
std::string SchemePrefix(const std::string& text) {
    size_t end = text.find("://");
    if (end == std::string::npos || end == 0) return "";
    std::string scheme;
    for (size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Letters only: a scheme with a digit, such as "h2", counts as none.
        if (!std::isalpha(c)) return "";
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme + "://";
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string PercentEncodeSegments(const std::string& key) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : key) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '/' || IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // Two hex digits, high half first: '?' is 0x3F, giving "%3F".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string CombinePath(const std::string& left, const std::string& right) {
    if (left.empty()) return right;
    if (right.empty()) return left;
    // An absolute right part wins: "a" and "/b" give "/b".
    if (right.front() == '/') return right;
    if (left.back() == '/') return left + right;
    return left + "/" + right;
}

bool IsWebAddress(const std::string& path) {
    std::string scheme = SchemePrefix(path);
    return scheme == "http://" || scheme == "https://";
}

bool IsWebFolderAddress(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    // Lower-casing keeps the length, so the prefix's size fits the original text too.
    std::string rest = address.substr(SchemePrefix(address).size());
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : address)
        if (c == '?' || c == '#' || std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string StreamingAssetAddress(const std::string& streamingAssetsPath, const std::string& fileKey) {
    if (!IsWebAddress(streamingAssetsPath)) return CombinePath(streamingAssetsPath, fileKey);
    std::string base = streamingAssetsPath;
    if (base.back() != '/') base += '/';
    // The key "b/c d" is appended as "b/c%20d": separators stay, the space is encoded.
    return base + PercentEncodeSegments(fileKey);
}

}  // namespace Engine
