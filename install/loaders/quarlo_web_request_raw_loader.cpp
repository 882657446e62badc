#include "install/loaders/quarlo_web_request_raw_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/io/app_paths.h"
#include "engine/io/exceptions.h"
#include "engine/tasks/waits.h"
#include "engine/web/web_request.h"
#include "install/loaders/path_guard.h"

namespace Scripts::FileLoaders {

using Engine::FileSystem;

namespace {

bool ApproximatelyEqual(float a, float b) {
    float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                               8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

// Deletes the temporary file if it is there; a failure to do so is kept as
// the call's error unless it already has one.
void DeleteTemporaryFile(const std::string& path, std::exception_ptr& failure) {
    try {
        if (FileSystem::Exists(path)) FileSystem::Delete(path);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
}

}  // namespace

QuarloWebRequestRawLoader::QuarloWebRequestRawLoader() { _preventProgress = -1; }

Engine::Task<LoadStatus> QuarloWebRequestRawLoader::Load(std::string urlToDownloadFrom, std::string filePathToWrite,
                                                         bool overwriteFile, Engine::CancellationToken token) {
    PathGuard::RefuseEscapingPath(urlToDownloadFrom);
    PathGuard::RefuseEscapingPath(filePathToWrite);
    if (overwriteFile && FileSystem::Exists(filePathToWrite)) FileSystem::Delete(filePathToWrite);
    if (FileSystem::Exists(filePathToWrite)) co_return LoadStatus(200, std::nullopt, urlToDownloadFrom);

    const std::string directory = FileSystem::DirectoryName(filePathToWrite);
    const std::string tempFilePathToWrite = Engine::CombinePath(
        directory,
        Engine::World::Current().Random().Stream("temporary file name").RandomFileName() + ".temp");
    FileSystem::CreateDirectory(directory);

    std::exception_ptr failure;
    std::optional<LoadStatus> status;
    try {
        std::unique_ptr<Engine::WebRequest> webRequest =
            co_await LoadInternal(urlToDownloadFrom, tempFilePathToWrite, token);
        std::string error = webRequest->Error();
        // A file that appeared at the target meanwhile is left in place; the
        // copy then falls to the clean-up below.
        if (error.empty() && !FileSystem::Exists(filePathToWrite))
            FileSystem::MoveIfAbsent(tempFilePathToWrite, filePathToWrite);
        int64_t responseCode = webRequest->ResponseCode();
        webRequest->Dispose();
        status.emplace(responseCode, std::move(error), urlToDownloadFrom);
    } catch (...) {
        failure = std::current_exception();
    }
    DeleteTemporaryFile(tempFilePathToWrite, failure);
    if (failure) std::rethrow_exception(failure);
    co_return *status;
}

Engine::Task<std::unique_ptr<Engine::WebRequest>> QuarloWebRequestRawLoader::LoadInternal(
    std::string urlToDownloadFrom, std::string filePathToWrite, Engine::CancellationToken token) {
    _isLoading = true;
    std::unique_ptr<Engine::WebRequest> webRequest;
    try {
        webRequest = Engine::WebRequest::Get(urlToDownloadFrom);
        webRequest->SetDownloadHandlerFile(filePathToWrite, true);
        webRequest->SendWebRequest();
        while (!webRequest->IsDone()) {
            InvokeOnProgressUpdateIfProgressChanged(webRequest->DownloadProgress());
            co_await Engine::NextFrame();
            if (token.IsCancellationRequested()) {
                // The handler deletes the partly written file.
                webRequest->Abort();
                throw Engine::OperationCanceledException("The operation was canceled.");
            }
        }
        // A failure of the file being written (a full device, access
        // refused) is a file-system error, not a failed request.
        if (std::exception_ptr handlerError = webRequest->DownloadHandlerError())
            std::rethrow_exception(handlerError);
    } catch (...) {
        EndRequest();
        throw;
    }
    EndRequest();
    co_return std::move(webRequest);
}

void QuarloWebRequestRawLoader::EndRequest() {
    _isLoading = false;
    _preventProgress = -1;
}

void QuarloWebRequestRawLoader::InvokeOnProgressUpdateIfProgressChanged(float progress) {
    if (ApproximatelyEqual(progress, _preventProgress)) return;
    _onProgressUpdate.Invoke(progress);
    _preventProgress = progress;
}

}  // namespace Scripts::FileLoaders
