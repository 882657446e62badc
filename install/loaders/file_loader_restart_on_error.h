#pragma once

#include <cstdint>

#include "engine/core/signal.h"
#include "install/loaders/i_file_loader.h"

namespace Scripts::FileLoaders {

// Repeats the wrapped loader's load (which must outlive it) until it answers
// Success or Cancel, pausing 1, 2, 4, ... seconds of real time between
// attempts, each pause at most `maxCooldown` (the first is always 1 s), with
// no limit on the number of attempts. A token cancelled during a pause ends
// the run with OperationCanceledException.
class FileLoaderRestartOnError : public IFileLoader {
public:
    static constexpr int32_t DEFAULT_MAX_COOLDOWN = 32;

    explicit FileLoaderRestartOnError(IFileLoader& fileLoader, int32_t maxCooldown = DEFAULT_MAX_COOLDOWN);
    FileLoaderRestartOnError(const FileLoaderRestartOnError&) = delete;
    FileLoaderRestartOnError& operator=(const FileLoaderRestartOnError&) = delete;

    Engine::Sink<float> OnProgressUpdate() override { return _onProgressUpdate; }
    // True while its run of attempts goes on.
    bool IsLoading() const override { return _isLoading; }
    bool IsLoaded() const override { return _fileLoader.IsLoaded(); }
    Engine::Task<LoadResult> Load(Engine::CancellationToken token) override;

    bool IsOverwriteFile() const override { return _fileLoader.IsOverwriteFile(); }
    void SetIsOverwriteFile(bool overwrite) override { _fileLoader.SetIsOverwriteFile(overwrite); }
    const std::string& PathToFile() const override { return _fileLoader.PathToFile(); }

private:
    Engine::Task<LoadResult> LoadWhileError(Engine::CancellationToken token);
    int32_t UpCooldown(int32_t cooldown) const;

    IFileLoader& _fileLoader;
    int32_t _maxCooldown;
    Engine::Signal<float> _onProgressUpdate;
    bool _isLoading = false;
    Engine::Connection _forwarding;  // goes with the decorator
};

}  // namespace Scripts::FileLoaders
