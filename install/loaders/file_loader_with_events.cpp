/*
 * Brackets the wrapped loader's Load with signals and relays its progress through a signal of its
 * own.
 */
#include "install/loaders/file_loader_with_events.h"

namespace Scripts::FileLoaders {

FileLoaderWithEvents::FileLoaderWithEvents(IFileLoader& fileLoader) : _fileLoader(fileLoader) {
    _forwarding = _fileLoader.OnProgressUpdate().Connect([this](float progress) { _onProgressUpdate.Emit(progress); });
}

Engine::Task<LoadResult> FileLoaderWithEvents::Load(Engine::CancellationToken token) {
    // Tested before the start signal is emitted, so a call that starts nothing announces nothing.
    if (IsLoading()) co_return LoadResult::InProgress;
    _onLoadingStart.Emit();
    LoadResult result = co_await _fileLoader.Load(token);
    if (result == LoadResult::Success) _onSuccessLoadEnd.Emit();
    _onLoadEnd.Emit(result);
    co_return result;
}

}  // namespace Scripts::FileLoaders
