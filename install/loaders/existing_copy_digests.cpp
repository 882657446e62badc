/*
 * Answers a digest from a per-path cache, or streams the file through a web request whose observer
 * hashes the body. The file state taken before the read decides both whether a cached digest still
 * holds and whether a new one may be stored. The request is polled once a frame, so the main
 * thread keeps running meanwhile.
 */
#include "install/loaders/existing_copy_digests.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/io/exceptions.h"
#include "engine/tasks/waits.h"
#include "engine/web/web_request.h"
#include "install/loaders/sha256_digest.h"

namespace Scripts::FileLoaders {
namespace {

struct FileState {
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileState&) const = default;
};

struct Known {
    FileState state;
    std::string digest;
};

std::map<std::string, Known>& Cache() {
    static std::map<std::string, Known> cache;
    return cache;
}

// stat follows links, so a link to a regular file yields its target's state; a missing path or a
// folder yields nothing.
std::optional<FileState> StateOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Seconds are widened to 64 bits before scaling: 2 s and 5 ns become 2000000005.
    return FileState{info.st_size, int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Where the body of a hashing read goes.
constexpr const char* DISCARD = "/dev/null";

}  // namespace

Engine::Task<std::string> ExistingCopyDigests::DigestOf(std::string path, Engine::CancellationToken token) {
    std::optional<FileState> before = StateOf(path);
    if (!before) co_return "";
    if (auto it = Cache().find(path); it != Cache().end() && it->second.state == *before) co_return it->second.digest;

    auto digest = std::make_shared<Sha256Digest>();
    std::unique_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(path);
    request->SetDownloadHandlerFile(DISCARD, false);
    request->SetBodyObserver(digest);
    request->SendWebRequest();
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
        if (token.IsCancellationRequested()) {
            request->Abort();
            throw Engine::OperationCanceledException("The operation was canceled.");
        }
    }
    bool read = request->ResponseCode() == 200 && request->Error().empty();
    request->Dispose();
    // A failed read is not cached, so the next call tries again.
    if (!read) co_return "";
    std::string hex = digest->HexDigest();
    // A copy that changed while it was read is not remembered.
    if (StateOf(path) == before) Cache()[path] = {*before, hex};
    co_return hex;
}

void ExistingCopyDigests::Clear() { Cache().clear(); }

}  // namespace Scripts::FileLoaders
