#include "catalogue/installed_copies_snapshot.h"

#include <filesystem>
#include <system_error>

#include "catalogue/installed_copies.h"
#include "engine/io/app_paths.h"

InstalledCopiesSnapshot::InstalledCopiesSnapshot(const Engine::AppPaths& paths) : _paths(paths) {}

bool InstalledCopiesSnapshot::IsInstalled(const std::string& fileKey) {
    const std::string_view key(fileKey);
    const size_t slash = key.rfind('/');
    const std::string_view folder = slash == key.npos ? std::string_view{} : key.substr(0, slash);
    const std::string_view name = slash == key.npos ? key : key.substr(slash + 1);
    // "", "." and ".." are no entries of a listing: such keys are asked for as they are.
    if (!name.empty() && name != "." && name != "..") {
        const Listing& listing = ListingOf(folder);
        if (listing && !listing->count(name)) return false;
    }
    return InstalledCopies::IsInstalled(_paths, fileKey);
}

const InstalledCopiesSnapshot::Listing& InstalledCopiesSnapshot::ListingOf(std::string_view folder) {
    if (auto it = _folders.find(folder); it != _folders.end()) return it->second;
    // The folder as the copy's own path names it (CombinePath("", key) is the key itself).
    const std::string path =
        Engine::CombinePath(_paths.persistentDataFolder, folder.empty() ? "." : std::string(folder));
    std::error_code error;
    Names names;
    for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
        names.insert(entry->path().filename().string());
    Listing listing = std::move(names);
    // No folder (or a file in its place) holds no copies; any other failure leaves it unknown.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        listing = Names{};
    else if (error)
        listing.reset();
    return _folders.emplace(std::string(folder), std::move(listing)).first->second;
}
