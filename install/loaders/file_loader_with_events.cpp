#include "install/loaders/file_loader_with_events.h"

namespace Scripts::FileLoaders {

FileLoaderWithEvents::FileLoaderWithEvents(IFileLoader& fileLoader) : _fileLoader(fileLoader) {
    _forwarding = _fileLoader.OnProgressUpdate().Add([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

// The forwarding handler goes with the decorator, so an inner loader that
// lives on never calls into a destroyed one.
FileLoaderWithEvents::~FileLoaderWithEvents() { _fileLoader.OnProgressUpdate().Remove(_forwarding); }

Engine::Task<LoadResult> FileLoaderWithEvents::Load(Engine::CancellationToken token) {
    if (IsLoading()) co_return LoadResult::InProgress;
    _onLoadingStart.Invoke();
    LoadResult result = co_await _fileLoader.Load(token);
    if (result == LoadResult::Success) _onSuccessLoadEnd.Invoke();
    _onLoadEnd.Invoke(result);
    co_return result;
}

}  // namespace Scripts::FileLoaders
