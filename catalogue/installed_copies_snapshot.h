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
// InstalledCopies (file type, containment), and so does one whose name may be
// listed under another spelling: a file system that ignores case (phones'
// shared storage, the usual ones of macOS and Windows) opens "castle.pkg" for
// "Castle.PKG", and may store a name beyond ASCII in another Unicode form.
// Keep one only as long as nothing can install or remove a copy meanwhile,
// e.g. for the rows filled in one call; make a new one for the next.
class InstalledCopiesSnapshot {
public:
    // The full answer for one key; InstalledCopies::IsInstalled but in tests.
    using FullCheck = bool (*)(const Engine::AppPaths& paths, const std::string& fileKey);

    explicit InstalledCopiesSnapshot(const Engine::AppPaths& paths, FullCheck fullCheck = nullptr);

    bool IsInstalled(const std::string& fileKey);

private:
    // The names a folder held, in ASCII lower case, or none when it could not
    // be listed for a reason other than its absence (each key there is asked
    // for itself).
    using Names = std::set<std::string, std::less<>>;
    using Listing = std::optional<Names>;
    const Listing& ListingOf(std::string_view folder);

    const Engine::AppPaths& _paths;
    FullCheck _fullCheck;
    std::map<std::string, Listing, std::less<>> _folders;
};
