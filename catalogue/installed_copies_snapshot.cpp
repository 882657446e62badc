#include "catalogue/installed_copies_snapshot.h"

#include <filesystem>
#include <system_error>

#include "catalogue/installed_copies.h"
#include "engine/io/app_paths.h"

InstalledCopiesSnapshot::InstalledCopiesSnapshot(const Engine::AppPaths& paths) : _paths(paths) {}

bool InstalledCopiesSnapshot::IsInstalled(const std::string& fileKey) {
    if (fileKey.empty() || fileKey.front() == '/') return false;
    const size_t slash = fileKey.rfind('/');
    const std::string_view folder = slash == std::string::npos ? std::string_view{} : std::string_view(fileKey).substr(0, slash);
    const std::string_view name = slash == std::string::npos ? std::string_view(fileKey) : std::string_view(fileKey).substr(slash + 1);
    // Names that a listing never holds as such ask the file system directly.
    if (name.empty() || name == "." || name == "..") return InstalledCopies::IsInstalled(_paths, fileKey);
    const Listing& listing = ListingOf(folder);
    if (listing && !listing->count(name)) return false;
    return InstalledCopies::IsInstalled(_paths, fileKey);
}

const InstalledCopiesSnapshot::Listing& InstalledCopiesSnapshot::ListingOf(std::string_view folder) {
    if (auto it = _folders.find(folder); it != _folders.end()) return it->second;
    std::set<std::string, std::less<>> names;
    std::error_code error;
    // The folder as the copy's own path names it (CombinePath("", key) is the key itself).
    const std::string path = Engine::CombinePath(_paths.persistentDataFolder, folder.empty() ? "." : std::string(folder));
    std::filesystem::directory_iterator entries(path, error);
    bool listed = !error;
    for (; listed && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        names.insert(entries->path().filename().string());
        listed = !error;
    }
    // No folder (or not a folder) holds no copies; anything else is unknown.
    const bool absent = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    Listing listing = listed ? Listing(std::move(names)) : absent ? Listing(std::set<std::string, std::less<>>{}) : Listing();
    return _folders.emplace(std::string(folder), std::move(listing)).first->second;
}
