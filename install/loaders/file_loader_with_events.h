#pragma once

#include "engine/core/signal.h"
#include "install/loaders/i_file_loader.h"

namespace Scripts::FileLoaders {

// Announces the start and the end of every load of the wrapped loader, which
// must outlive it. Order: OnLoadingStart, then (on Success) OnSuccessLoadEnd,
// then OnLoadEnd with every result. A load answered InProgress raises
// nothing; an error from the wrapped load raises no end event.
class FileLoaderWithEvents : public IFileLoader {
public:
    explicit FileLoaderWithEvents(IFileLoader& fileLoader);
    FileLoaderWithEvents(const FileLoaderWithEvents&) = delete;
    FileLoaderWithEvents& operator=(const FileLoaderWithEvents&) = delete;

    Engine::Sink<> OnLoadingStart() { return _onLoadingStart; }
    Engine::Sink<LoadResult> OnLoadEnd() { return _onLoadEnd; }
    Engine::Sink<> OnSuccessLoadEnd() { return _onSuccessLoadEnd; }

    Engine::Sink<float> OnProgressUpdate() override { return _onProgressUpdate; }
    bool IsLoading() const override { return _fileLoader.IsLoading(); }
    bool IsLoaded() const override { return _fileLoader.IsLoaded(); }
    Engine::Task<LoadResult> Load(Engine::CancellationToken token) override;

    bool IsOverwriteFile() const override { return _fileLoader.IsOverwriteFile(); }
    void SetIsOverwriteFile(bool overwrite) override { _fileLoader.SetIsOverwriteFile(overwrite); }
    const std::string& PathToFile() const override { return _fileLoader.PathToFile(); }

private:
    IFileLoader& _fileLoader;
    Engine::Signal<> _onLoadingStart;
    Engine::Signal<float> _onProgressUpdate;
    Engine::Signal<LoadResult> _onLoadEnd;
    Engine::Signal<> _onSuccessLoadEnd;
    // Goes with the decorator, so an inner loader that lives on never calls
    // into a destroyed one.
    Engine::Connection _forwarding;
};

}  // namespace Scripts::FileLoaders
