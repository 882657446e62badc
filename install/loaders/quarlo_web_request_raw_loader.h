#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/files/file_handle.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "install/loaders/load_status.h"

namespace Engine {
class DirectoryHandle;
class WebRequest;
}

namespace Scripts::FileLoaders {

class Sha256Digest;

// Copies one resource, named by an address, into one file through the
// engine's streaming web request. The body goes to a temporary file beside
// the target and is moved into place only when the request ends without an
// error text; no temporary file outlives a call, and no partly written file
// ever stands at the target. Main thread only; one transfer at a time (the
// owner answers overlapping calls).
//
// The temporary file is made for this call alone: created only where nothing
// stands (never through a link), in the target's folder opened without
// following a link, under a name nobody can foresee, and locked while the
// call runs, so that another instance on the same data folder neither writes
// into it nor sweeps it away. The move into place never replaces anything and
// moves only the very file the call wrote; the copy is flushed to the device
// before the request reports done, and the folder after the move.
class QuarloWebRequestRawLoader {
public:
    // Gives the base of a temporary file's name ("abcdefgh.ijk"; ".temp" is
    // added); a name that is taken is drawn again.
    using NameSource = std::function<std::string()>;
    // How often a taken name is drawn again before the copy gives up.
    static constexpr int NAME_ATTEMPTS = 16;

    // Names from the system's randomness unless a test gives its own source.
    explicit QuarloWebRequestRawLoader(NameSource nameSource = nullptr);
    QuarloWebRequestRawLoader(const QuarloWebRequestRawLoader&) = delete;
    QuarloWebRequestRawLoader& operator=(const QuarloWebRequestRawLoader&) = delete;

    // Announced at most once a frame while a request runs, only on change,
    // always between 0 and 1 (also for a source that grows during the copy).
    Engine::Sink<float> OnProgressUpdate() { return _onProgressUpdate; }
    // True from the start of a request until it ended in any way.
    bool IsLoading() const { return _isLoading; }

    // The copies of the next Load must have this SHA-256 (64 lowercase hex
    // digits; empty: any). The body is hashed while it is written; a copy
    // that differs ends the task with ChecksumMismatchException and never
    // reaches the target. With `replaceExisting`, an existing copy at the
    // target stays until a verified copy is moved over it (instead of
    // counting as done).
    void SetVerification(std::string expectedSha256, bool replaceExisting);

    // Completes with the request's status. File-system errors, argument
    // errors (an empty path) and cancellation end the task with that error,
    // after the clean-up. A regular file that appeared at the target
    // meanwhile is left in place; anything else standing there (a folder, a
    // link) fails the move with an IOException.
    Engine::Task<LoadStatus> Load(std::string urlToDownloadFrom, std::string filePathToWrite, bool overwriteFile,
                                  Engine::CancellationToken token);

private:
    friend class QuarloWebRequestRawLoaderTestAccess;

    Engine::Task<std::unique_ptr<Engine::WebRequest>> LoadInternal(std::string urlToDownloadFrom,
                                                                   std::string filePathToWrite,
                                                                   std::shared_ptr<Sha256Digest> digest,
                                                                   Engine::CancellationToken token);
    void InvokeOnProgressUpdateIfProgressChanged(float progress);
    void EndRequest();
    // Creates, locks and answers the name of a fresh temporary file in `folder`.
    std::string CreateTemporaryFile(Engine::DirectoryHandle& folder, Engine::FileHandle& file);
    static void MoveIntoPlace(Engine::DirectoryHandle& folder, const std::string& temporaryName,
                              const Engine::FileHandle& temporaryFile, const std::string& targetName);
    // Moves the verified copy over the copy it was made to replace.
    static void ReplaceWithCopy(Engine::DirectoryHandle& folder, const std::string& temporaryName,
                                const Engine::FileHandle& temporaryFile, const std::string& targetName);

    NameSource _nameSource;
    std::string _expectedSha256;
    bool _replaceExisting = false;
    float _preventProgress = -1;
    Engine::Signal<float> _onProgressUpdate;
    bool _isLoading = false;
};

}  // namespace Scripts::FileLoaders
