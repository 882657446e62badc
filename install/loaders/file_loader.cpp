#include "install/loaders/file_loader.h"

#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/io/app_paths.h"
#include "engine/io/exceptions.h"
#include "install/loaders/load_error_classifier.h"
#include "install/loaders/path_guard.h"

namespace Scripts::FileLoaders {

FileLoader::FileLoader(std::string fileKey)
    : _fileKey(std::move(fileKey)),
      _persistentDataFolder(Engine::World::Current().Paths().persistentDataFolder),
      _streamingAssetsPath(Engine::World::Current().Paths().streamingAssetsPath),
      _pathToFile(Engine::CombinePath(_persistentDataFolder, _fileKey)) {
    _rawLoader.OnProgressUpdate().Add([this](float progress) { _onProgressUpdate.Invoke(progress); });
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
        co_return LoadErrorClassifier::Classify(std::make_exception_ptr(
            Engine::ArgumentException("The file key '" + _fileKey + "' leaves its folder.")));
    }
    if (Engine::FileSystem::IsRegularFile(_pathToFile) && !_isOverwriteFile) co_return LoadResult::Success;
    co_return co_await LoadWithTryCatch(token);
}

Engine::Task<LoadResult> FileLoader::LoadWithTryCatch(Engine::CancellationToken token) {
    if (_rawLoader.IsLoading()) co_return LoadResult::InProgress;
    std::exception_ptr error;
    try {
        std::string url = Engine::StreamingAssetAddress(_streamingAssetsPath, _fileKey);
        LoadStatus status = co_await _rawLoader.Load(url, _pathToFile, _isOverwriteFile, token);
        co_return status.GetLoadResult();
    } catch (...) {
        error = std::current_exception();
    }
    co_return LoadErrorClassifier::Classify(error);
}

}  // namespace Scripts::FileLoaders
