#include "install/loaders/temporary_file_sweeper.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/files/directory_handle.h"
#include "engine/io/log.h"
#include "install/loaders/path_guard.h"

namespace Scripts::FileLoaders {
namespace {

namespace fs = std::filesystem;

constexpr const char* TEMPORARY_SUFFIX = ".temp";

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A folder's path in one spelling: "data/", "data/." and "data" are one folder.
std::string Normal(const std::string& folder) {
    std::string normal = fs::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// The folders to look into: the data folder first, then each key's folder
// once, in the order of the keys.
std::vector<std::string> FoldersToSweep(const std::string& dataFolder, const std::vector<std::string>& fileKeys) {
    std::vector<std::string> folders{Normal(dataFolder)};
    for (const std::string& key : fileKeys) {
        if (!PathGuard::IsContainedFileKey(key, dataFolder)) continue;
        std::string folder = Normal((fs::path(dataFolder) / key).parent_path().string());
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    return folders;
}

// Whether a running copy (of another instance on the same data folder) holds
// the file's lock; the probe keeps the lock of a leftover while it goes.
bool IsInUse(Engine::DirectoryHandle& folder, const std::string& name, Engine::FileHandle& probe) {
    if (folder.Look(name).kind == Engine::DirectoryHandle::EntryKind::Link) return false;
    probe = folder.OpenExisting(name);
    return !probe.TryLock();
}

void SweepFolder(const std::string& folder, std::vector<std::string>& removed) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!TemporaryFileSweeper::IsTemporaryFileName(it->path().filename().string())) continue;
        // A link of that name is removed itself, never what it points to.
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) continue;
        leftovers.push_back(it->path());
    }
    // Removed after the listing, so that the iteration never sees a change.
    std::sort(leftovers.begin(), leftovers.end());
    Engine::DirectoryHandle handle;
    for (const fs::path& path : leftovers) {
        const std::string name = path.filename().string();
        try {
            if (!handle.IsOpen()) handle = Engine::DirectoryHandle::Open(folder);
            Engine::FileHandle probe;
            if (IsInUse(handle, name, probe)) {
                Engine::Log::Info("Left the temporary file " + path.string() + ": a running copy holds it");
                continue;
            }
            handle.Delete(name);
        } catch (const std::exception& e) {
            Engine::Log::Warning("Could not remove the temporary file " + path.string() + ": " + e.what());
            continue;
        }
        Engine::Log::Info("Removed the temporary file " + path.string());
        removed.push_back(path.string());
    }
}

}  // namespace

bool TemporaryFileSweeper::IsTemporaryFileName(const std::string& name) {
    static const size_t SUFFIX_LENGTH = std::char_traits<char>::length(TEMPORARY_SUFFIX);
    if (name.size() != 12 + SUFFIX_LENGTH) return false;
    if (name.compare(12, SUFFIX_LENGTH, TEMPORARY_SUFFIX) != 0) return false;
    for (size_t i = 0; i < 12; ++i) {
        bool ok = i == 8 ? name[i] == '.' : IsNameCharacter(name[i]);
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> TemporaryFileSweeper::Sweep(const std::string& dataFolder,
                                                     const std::vector<std::string>& fileKeys) {
    std::vector<std::string> removed;
    if (dataFolder.empty()) return removed;
    try {
        for (const std::string& folder : FoldersToSweep(dataFolder, fileKeys)) SweepFolder(folder, removed);
    } catch (const std::exception& e) {
        // Start-up goes on whatever the folders hold.
        Engine::Log::Warning(std::string("Could not look for temporary files: ") + e.what());
    }
    return removed;
}

}  // namespace Scripts::FileLoaders
