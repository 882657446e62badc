#pragma once

#include <string>

#include "install/loaders/i_file_loader.h"
#include "install/loaders/quarlo_web_request_raw_loader.h"

namespace Scripts::FileLoaders {

// Copies one add-on file, named by its file key, from the package's data
// folder (a local folder, or an http or https address) into the persistent
// data folder, and classifies every outcome as a LoadResult. An existing copy
// (a regular file at the target, not a link) counts as loaded unless
// IsOverwriteFile. A key that would leave its folder (absolute, with a ".."
// segment, or led out of the data folder by a link) is never loaded: Load
// answers InternalError after logging the argument error, and IsLoaded reads
// false.
//
// With an expected SHA-256 the copy is hashed while it is written and one
// that differs is deleted before it reaches its place: Load answers
// InternalError, with an error line and an analytics error report. An
// existing copy is then checked (off the main thread, see
// ExistingCopyDigests) before it counts as loaded; one that differs is
// replaced by a fresh copy made beside it, verified and moved over it, so a
// failure keeps the old copy. The folders are those of the
// current world when the loader is made. Main thread only; not movable (its
// raw loader's handler refers to it).
class FileLoader : public IFileLoader {
public:
    explicit FileLoader(std::string fileKey);
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    Engine::Sink<float> OnProgressUpdate() override { return _onProgressUpdate; }
    bool IsLoading() const override { return _rawLoader.IsLoading(); }
    bool IsLoaded() const override;
    Engine::Task<LoadResult> Load(Engine::CancellationToken token) override;

    bool IsOverwriteFile() const override { return _isOverwriteFile; }
    void SetIsOverwriteFile(bool overwrite) override { _isOverwriteFile = overwrite; }
    const std::string& PathToFile() const override { return _pathToFile; }

    // 64 lowercase hex digits, or empty for no check.
    void SetExpectedSha256(std::string sha256) { _expectedSha256 = std::move(sha256); }
    // Reads the file from this folder (a local folder, or an http or https
    // address) instead of the world's package data folder; "" keeps that.
    void SetSourceFolder(std::string folder) {
        if (!folder.empty()) _streamingAssetsPath = std::move(folder);
    }

private:
    Engine::Task<LoadResult> LoadWithTryCatch(Engine::CancellationToken token, bool replaceExisting);
    Engine::Task<bool> ExistingCopyMatches(Engine::CancellationToken token);
    bool IsKeyContained() const;

    std::string _fileKey;
    std::string _persistentDataFolder;
    std::string _streamingAssetsPath;
    std::string _pathToFile;
    QuarloWebRequestRawLoader _rawLoader;
    Engine::Signal<float> _onProgressUpdate;
    Engine::Connection _forwarding;  // from the raw loader
    bool _isOverwriteFile = false;
    std::string _expectedSha256;
};

}  // namespace Scripts::FileLoaders
