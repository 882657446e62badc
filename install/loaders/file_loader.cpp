/*
 * Loading goes in stages: the key is checked, an existing copy is accepted or marked for
 * replacement, and the raw loader makes the transfer. A finished transfer gets its result from its
 * status, while thrown errors go to the classifier. The raw loader's progress is passed on through
 * this object's own signal.
 */
#include "install/loaders/file_loader.h"

#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/io/app_paths.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "install/loaders/checksum_mismatch_exception.h"
#include "install/loaders/existing_copy_digests.h"
#include "install/loaders/load_error_classifier.h"
#include "install/loaders/path_guard.h"
#include "platform/analytics_client.h"

namespace Scripts::FileLoaders {

// Members are initialised in the order the class declares them, so the key and the data folder
// must stay declared before _pathToFile, which is built from both.
FileLoader::FileLoader(std::string fileKey)
    : _fileKey(std::move(fileKey)),
      _persistentDataFolder(Engine::World::Current().Paths().persistentDataFolder),
      _streamingAssetsPath(Engine::World::Current().Paths().streamingAssetsPath),
      _pathToFile(Engine::CombinePath(_persistentDataFolder, _fileKey)) {
    _forwarding = _rawLoader.OnProgressUpdate().Connect([this](float progress) { _onProgressUpdate.Emit(progress); });
}

bool FileLoader::IsKeyContained() const {
    // Links inside the application's own package folder may lead anywhere;
    // those under the data folder must not lead out of it.
    return PathGuard::IsContainedFileKey(_fileKey, _persistentDataFolder) && PathGuard::IsSafeFileKey(_fileKey);
}

bool FileLoader::IsLoaded() const { return IsKeyContained() && Engine::FileSystem::IsRegularFile(_pathToFile); }

Engine::Task<LoadResult> FileLoader::Load(Engine::CancellationToken token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    if (!IsKeyContained()) {
        // The error is built without being thrown, so a bad key is logged and classified just like
        // an argument error raised during a transfer.
        co_return LoadErrorClassifier::Classify(std::make_exception_ptr(
            Engine::ArgumentException("The file key '" + _fileKey + "' leaves its folder.")));
    }
    bool replaceExisting = false;
    if (Engine::FileSystem::IsRegularFile(_pathToFile) && !_isOverwriteFile) {
        if (_expectedSha256.empty()) co_return LoadResult::Success;
        try {
            // This await lies outside LoadWithTryCatch, so cancellation has to be turned into a
            // result here. An unreadable copy has an empty digest, which cannot equal the
            // non-empty checksum, so it is replaced too.
            if (co_await ExistingCopyMatches(token)) co_return LoadResult::Success;
        } catch (const Engine::OperationCanceledException&) {
            co_return LoadResult::Cancel;
        }
        Engine::Log::Info("The copy of " + _fileKey + " does not match its checksum; it is made again.");
        replaceExisting = true;
    }
    co_return co_await LoadWithTryCatch(token, replaceExisting);
}

Engine::Task<bool> FileLoader::ExistingCopyMatches(Engine::CancellationToken token) {
    co_return co_await ExistingCopyDigests::DigestOf(_pathToFile, token) == _expectedSha256;
}

Engine::Task<LoadResult> FileLoader::LoadWithTryCatch(Engine::CancellationToken token, bool replaceExisting) {
    // Another Load may have started the raw loader while the digest was awaited, so the test made
    // in Load is repeated.
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    std::exception_ptr error;
    try {
        std::string url = Engine::StreamingAssetAddress(_streamingAssetsPath, _fileKey);
        _rawLoader.SetVerification(_expectedSha256, replaceExisting);
        LoadStatus status = co_await _rawLoader.Load(url, _pathToFile, _isOverwriteFile, token);
        co_return status.GetLoadResult();
    } catch (const ChecksumMismatchException&) {
        const std::string message = "The copy of " + _fileKey + " does not match its checksum.";
        Engine::Log::Error(message);
        Platform::AnalyticsClient::ReportError(message, "");
        co_return LoadResult::InternalError;
    } catch (...) {
        error = std::current_exception();
    }
    co_return LoadErrorClassifier::Classify(error);
}

}  // namespace Scripts::FileLoaders
