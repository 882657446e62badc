/*
 * A retry loop around another loader: any result but Success or Cancel leads to a pause and a new
 * attempt. The loading flag covers the pauses as well, so a second Load is answered InProgress
 * even between transfers. Progress of the inner loader is relayed unchanged.
 */
#include "install/loaders/file_loader_restart_on_error.h"

#include "engine/tasks/waits.h"

namespace Scripts::FileLoaders {

FileLoaderRestartOnError::FileLoaderRestartOnError(IFileLoader& fileLoader, int32_t maxCooldown)
    : _fileLoader(fileLoader), _maxCooldown(maxCooldown) {
    _forwarding = _fileLoader.OnProgressUpdate().Connect([this](float progress) { _onProgressUpdate.Emit(progress); });
}

Engine::Task<LoadResult> FileLoaderRestartOnError::Load(Engine::CancellationToken token) {
    if (_isLoading) return Engine::FromResult(LoadResult::InProgress);
    return LoadWhileError(token);
}

Engine::Task<LoadResult> FileLoaderRestartOnError::LoadWhileError(Engine::CancellationToken token) {
    if (_isLoading) co_return LoadResult::InProgress;
    _isLoading = true;
    LoadResult result = LoadResult::InProgress;
    try {
        result = co_await _fileLoader.Load(token);
        int32_t cooldownBeforeNextRequest = 1;
        while (result != LoadResult::Success && result != LoadResult::Cancel) {
            co_await Engine::DelayRealtime(static_cast<float>(cooldownBeforeNextRequest), token);
            cooldownBeforeNextRequest = UpCooldown(cooldownBeforeNextRequest);
            result = co_await _fileLoader.Load(token);
        }
    } catch (...) {
        // Without this reset an error would leave the flag set, and every later Load would answer
        // InProgress.
        _isLoading = false;
        throw;
    }
    _isLoading = false;
    co_return result;
}

int32_t FileLoaderRestartOnError::UpCooldown(int32_t cooldown) const {
    // Doubling in 64 bits cannot overflow. With a limit of 32, 16 becomes 32, and 32 becomes 64
    // and is cut back to 32.
    int64_t doubled = static_cast<int64_t>(cooldown) * 2;
    return doubled > _maxCooldown ? _maxCooldown : static_cast<int32_t>(doubled);
}

}  // namespace Scripts::FileLoaders
