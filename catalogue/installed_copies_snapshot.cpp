#include "catalogue/installed_copies_snapshot.h"

#include <filesystem>
#include <system_error>

#include "catalogue/installed_copies.h"
#include "engine/io/app_paths.h"

namespace {

std::string FoldedAscii(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool IsAscii(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

InstalledCopiesSnapshot::InstalledCopiesSnapshot(const Engine::AppPaths& paths, FullCheck fullCheck)
    : _paths(paths), _fullCheck(fullCheck ? fullCheck : &InstalledCopies::IsInstalled) {}

bool InstalledCopiesSnapshot::IsInstalled(const std::string& fileKey) {
    const std::string_view key(fileKey);
    const size_t slash = key.rfind('/');
    const std::string_view folder = slash == key.npos ? std::string_view{} : key.substr(0, slash);
    const std::string_view name = slash == key.npos ? key : key.substr(slash + 1);
    // "", "." and ".." are no entries of a listing: such keys are asked for as they are.
    if (!name.empty() && name != "." && name != "..") {
        const Listing& listing = ListingOf(folder);
        if (listing && IsAscii(name) && !listing->count(FoldedAscii(name))) return false;
    }
    return _fullCheck(_paths, fileKey);
}

const InstalledCopiesSnapshot::Listing& InstalledCopiesSnapshot::ListingOf(std::string_view folder) {
    if (auto it = _folders.find(folder); it != _folders.end()) return it->second;
    // The folder as the copy's own path names it (CombinePath("", key) is the key itself).
    const std::string path =
        Engine::CombinePath(_paths.persistentDataFolder, folder.empty() ? "." : std::string(folder));
    std::error_code error;
    Names names;
    for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
        names.insert(FoldedAscii(entry->path().filename().string()));
    Listing listing = std::move(names);
    // No folder (or a file in its place) holds no copies; any other failure leaves it unknown.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        listing = Names{};
    else if (error)
        listing.reset();
    return _folders.emplace(std::string(folder), std::move(listing)).first->second;
}
