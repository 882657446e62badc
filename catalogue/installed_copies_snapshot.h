#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {
struct AppPaths;
}

// What InstalledCopies::IsInstalled answers, for many file keys at once: each
// folder of the data folder that a key points into is listed once, at the
// first question about it, so a key whose file is not there costs no file
// system call. A key whose name is listed gets the full answer of
// InstalledCopies (file type, containment). Keep one only as long as nothing
// can install or remove a copy meanwhile, e.g. for the rows filled in one
// call; make a new one for the next.
class InstalledCopiesSnapshot {
public:
    explicit InstalledCopiesSnapshot(const Engine::AppPaths& paths);

    bool IsInstalled(const std::string& fileKey);

private:
    // The names a folder held, or none when it could not be listed for a
    // reason other than its absence (each key there is asked for itself).
    using Names = std::set<std::string, std::less<>>;
    using Listing = std::optional<Names>;
    const Listing& ListingOf(std::string_view folder);

    const Engine::AppPaths& _paths;
    std::map<std::string, Listing, std::less<>> _folders;
};
