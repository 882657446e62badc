#include "install/loaders/quarlo_web_request_raw_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/files/directory_handle.h"
#include "engine/files/file_error.h"
#include "engine/files/file_system.h"
#include "engine/files/random_file_name.h"
#include "engine/io/exceptions.h"
#include "engine/tasks/waits.h"
#include "engine/web/web_request.h"
#include "install/loaders/checksum_mismatch_exception.h"
#include "install/loaders/sha256_digest.h"

namespace Scripts::FileLoaders {

using Engine::FileSystem;

namespace {

using Engine::DirectoryHandle;

bool ApproximatelyEqual(float a, float b) {
    float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                               8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

const char* KindName(DirectoryHandle::EntryKind kind) {
    switch (kind) {
        case DirectoryHandle::EntryKind::Directory: return "a folder";
        case DirectoryHandle::EntryKind::Link: return "a link";
        default: return "something other than a file";
    }
}

// Deletes the temporary file if it is still there (a link planted at its name
// goes too, never what it points to); a failure to do so is kept as the
// call's error unless it already has one.
void DeleteTemporaryFile(DirectoryHandle& folder, const std::string& name, std::exception_ptr& failure) {
    try {
        auto kind = folder.Look(name).kind;
        if (kind != DirectoryHandle::EntryKind::Missing && kind != DirectoryHandle::EntryKind::Directory)
            folder.Delete(name);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
}

}  // namespace

QuarloWebRequestRawLoader::QuarloWebRequestRawLoader(NameSource nameSource)
    : _nameSource(nameSource ? std::move(nameSource) : NameSource(Engine::SystemRandomFileName)) {
    _preventProgress = -1;
}

void QuarloWebRequestRawLoader::SetVerification(std::string expectedSha256, bool replaceExisting) {
    _expectedSha256 = std::move(expectedSha256);
    _replaceExisting = replaceExisting;
}

Engine::Task<LoadStatus> QuarloWebRequestRawLoader::Load(std::string urlToDownloadFrom, std::string filePathToWrite,
                                                         bool overwriteFile, Engine::CancellationToken token) {
    FileSystem::ValidatePath(urlToDownloadFrom);
    FileSystem::ValidatePath(filePathToWrite);
    // Only a regular file is a copy: a link or a folder at the target is not.
    if (overwriteFile && FileSystem::IsRegularFile(filePathToWrite)) FileSystem::Delete(filePathToWrite);
    const bool replacing = _replaceExisting && FileSystem::IsRegularFile(filePathToWrite);
    if (FileSystem::IsRegularFile(filePathToWrite) && !replacing)
        co_return LoadStatus(200, std::nullopt, urlToDownloadFrom);
    auto digest = _expectedSha256.empty() ? nullptr : std::make_shared<Sha256Digest>();

    const std::string parent = FileSystem::DirectoryName(filePathToWrite);
    const std::string directory = parent.empty() ? std::string(".") : parent;
    const std::string targetName = filePathToWrite.substr(filePathToWrite.find_last_of('/') + 1);
    FileSystem::CreateDirectory(directory);
    DirectoryHandle folder = DirectoryHandle::Open(directory);
    Engine::FileHandle temporaryFile;
    const std::string temporaryName = CreateTemporaryFile(folder, temporaryFile);

    std::exception_ptr failure;
    std::optional<LoadStatus> status;
    try {
        std::unique_ptr<Engine::WebRequest> webRequest =
            co_await LoadInternal(urlToDownloadFrom, folder.PathOf(temporaryName), digest, token);
        std::string error = webRequest->Error();
        // A copy that differs falls to the clean-up below, never to the target.
        if (error.empty() && digest && digest->HexDigest() != _expectedSha256)
            throw ChecksumMismatchException("The copy's SHA-256 " + digest->HexDigest() + " is not " + _expectedSha256 +
                                            ".");
        if (error.empty() && replacing)
            ReplaceWithCopy(folder, temporaryName, temporaryFile, targetName);
        else if (error.empty())
            MoveIntoPlace(folder, temporaryName, temporaryFile, targetName);
        int64_t responseCode = webRequest->ResponseCode();
        webRequest->Dispose();
        status.emplace(responseCode, std::move(error), urlToDownloadFrom);
    } catch (...) {
        failure = std::current_exception();
    }
    DeleteTemporaryFile(folder, temporaryName, failure);
    if (failure) std::rethrow_exception(failure);
    co_return *status;
}

std::string QuarloWebRequestRawLoader::CreateTemporaryFile(DirectoryHandle& folder, Engine::FileHandle& file) {
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        std::string name = _nameSource() + ".temp";
        file = folder.CreateExclusive(name);
        if (!file.IsOpen()) continue;  // taken: by a planted link, or by another copy
        // Another instance's start-up sweep may have taken the file away
        // between its creation and the lock; it is ours only when locked and
        // still at its name.
        bool locked = false;
        try {
            locked = file.TryLock();
        } catch (...) {
            folder.Delete(name);
            throw;
        }
        if (locked && folder.Look(name).identity == file.Identity()) return name;
    }
    file = {};
    throw Engine::IOException("Could not create a temporary file in '" + folder.Path() + "': " +
                              std::to_string(NAME_ATTEMPTS) + " names were taken.");
}

void QuarloWebRequestRawLoader::MoveIntoPlace(DirectoryHandle& folder, const std::string& temporaryName,
                                              const Engine::FileHandle& temporaryFile,
                                              const std::string& targetName) {
    const Engine::FileIdentity written = temporaryFile.Identity();
    const std::string target = folder.PathOf(targetName);
    auto replaced = [&] {
        return Engine::IOException("The temporary file '" + folder.PathOf(temporaryName) +
                                   "' was replaced during the copy; nothing was moved to '" + target + "'.");
    };
    DirectoryHandle::Entry entry = folder.Look(temporaryName);
    if (entry.kind != DirectoryHandle::EntryKind::RegularFile || entry.identity != written) throw replaced();
    if (folder.MoveIfAbsent(temporaryName, targetName)) {
        // Swapped in the instant between the look and the move: take it back.
        if (folder.Look(targetName).identity != written) {
            folder.Delete(targetName);
            throw replaced();
        }
        folder.Sync();
        return;
    }
    // A copy that appeared at the target meanwhile is kept; the temporary
    // file then falls to the clean-up.
    DirectoryHandle::EntryKind standing = folder.Look(targetName).kind;
    if (standing == DirectoryHandle::EntryKind::RegularFile) return;
    throw Engine::IOException("Could not move the copy to '" + target + "': " + KindName(standing) +
                              " stands there.");
}

void QuarloWebRequestRawLoader::ReplaceWithCopy(DirectoryHandle& folder, const std::string& temporaryName,
                                                const Engine::FileHandle& temporaryFile, const std::string& targetName) {
    DirectoryHandle::Entry entry = folder.Look(temporaryName);
    if (entry.kind != DirectoryHandle::EntryKind::RegularFile || entry.identity != temporaryFile.Identity())
        throw Engine::IOException("The temporary file '" + folder.PathOf(temporaryName) +
                                  "' was replaced during the copy; nothing was moved.");
    // Only a copy is replaced, never a link or a folder that took its place.
    DirectoryHandle::EntryKind standing = folder.Look(targetName).kind;
    if (standing != DirectoryHandle::EntryKind::RegularFile)
        throw Engine::IOException("Could not replace the copy at '" + folder.PathOf(targetName) + "': " +
                                  KindName(standing) + " stands there.");
    std::filesystem::rename(folder.PathOf(temporaryName), folder.PathOf(targetName));
    folder.Sync();
}

Engine::Task<std::unique_ptr<Engine::WebRequest>> QuarloWebRequestRawLoader::LoadInternal(
    std::string urlToDownloadFrom, std::string filePathToWrite, std::shared_ptr<Sha256Digest> digest,
    Engine::CancellationToken token) {
    _isLoading = true;
    std::unique_ptr<Engine::WebRequest> webRequest;
    try {
        webRequest = Engine::WebRequest::Get(urlToDownloadFrom);
        webRequest->SetDownloadHandlerFile(filePathToWrite, true);
        if (digest) webRequest->SetBodyObserver(digest);
        webRequest->SendWebRequest();
        while (!webRequest->IsDone()) {
            // A source that grows during the copy reads past its first size.
            InvokeOnProgressUpdateIfProgressChanged(std::clamp(webRequest->DownloadProgress(), 0.0f, 1.0f));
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
    _onProgressUpdate.Emit(progress);
    _preventProgress = progress;
}

}  // namespace Scripts::FileLoaders
