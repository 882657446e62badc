#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "install/loaders/load_status.h"

namespace Engine {
class WebRequest;
}

namespace Scripts::FileLoaders {

// Copies one resource, named by an address, into one file through the
// engine's streaming web request. The body goes to a temporary file beside
// the target and is moved into place only when the request ends without an
// error text; no temporary file outlives a call, and no partly written file
// ever stands at the target. Main thread only; one transfer at a time (the
// owner answers overlapping calls).
class QuarloWebRequestRawLoader {
public:
    QuarloWebRequestRawLoader();
    QuarloWebRequestRawLoader(const QuarloWebRequestRawLoader&) = delete;
    QuarloWebRequestRawLoader& operator=(const QuarloWebRequestRawLoader&) = delete;

    // Announced at most once a frame while a request runs, only on change.
    Engine::Event<float>& OnProgressUpdate() { return _onProgressUpdate; }
    // True from the start of a request until it ended in any way.
    bool IsLoading() const { return _isLoading; }

    // Completes with the request's status. File-system errors, argument
    // errors (a path with a ".." segment) and cancellation end the task with
    // that error, after the clean-up.
    Engine::Task<LoadStatus> Load(std::string urlToDownloadFrom, std::string filePathToWrite, bool overwriteFile,
                                  Engine::CancellationToken token);

private:
    friend class QuarloWebRequestRawLoaderTestAccess;

    Engine::Task<std::unique_ptr<Engine::WebRequest>> LoadInternal(std::string urlToDownloadFrom,
                                                                   std::string filePathToWrite,
                                                                   Engine::CancellationToken token);
    void InvokeOnProgressUpdateIfProgressChanged(float progress);
    void EndRequest();

    float _preventProgress = -1;
    Engine::Event<float> _onProgressUpdate;
    bool _isLoading = false;
};

}  // namespace Scripts::FileLoaders
