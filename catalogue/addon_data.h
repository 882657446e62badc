#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

// What an add-on of a catalogue fetched from a web server carries beyond a
// built-in one: picture addresses (fetched when first shown) instead of
// pictures, its own texts per locale code, and where its file is read from.
struct AddonRemoteParts {
    std::string iconUrl;                      // "" when the entry has no icon
    std::vector<std::string> screenshotUrls;  // in display order
    std::map<std::string, std::string> names;         // locale code -> text
    std::map<std::string, std::string> descriptions;  // locale code -> text
    std::string packageFolder;                // the folder address its file key is joined to
};

// One add-on of the catalogue, as prepared with the content. Read-only once
// made; pages share records through std::shared_ptr.
class AddonData {
public:
    AddonData(std::string key, std::string versions, Engine::SpritePtr icon,
              std::vector<Engine::SpritePtr> screenshots, std::string fileKey, bool versionsKnown = true,
              std::string sha256 = "", std::shared_ptr<const AddonRemoteParts> remote = nullptr);

    // The localisation entries of the name and description are built from it.
    const std::string& Key() const { return _key; }
    // Supported game versions as display text; empty means every version.
    const std::string& Versions() const { return _versions; }
    // False when the catalogue's versions value could not be read: nobody
    // knows which versions the add-on fits.
    bool VersionsKnown() const { return _versionsKnown; }
    // Picture of the list row; empty when the picture file is missing.
    const Engine::SpritePtr& Icon() const { return _icon; }
    // Gallery pictures in display order.
    const std::vector<Engine::SpritePtr>& Screenshots() const { return _screenshots; }
    // Name of the add-on's file in the package data folder.
    const std::string& FileKey() const { return _fileKey; }
    // The SHA-256 of the add-on's file as 64 lowercase hex digits, which its
    // copies must match; empty when the catalogue gives none.
    const std::string& Sha256() const { return _sha256; }
    // Null for an add-on of the built-in catalogue.
    const AddonRemoteParts* Remote() const { return _remote.get(); }

private:
    std::string _key;
    std::string _versions;
    Engine::SpritePtr _icon;
    std::vector<Engine::SpritePtr> _screenshots;
    std::string _fileKey;
    bool _versionsKnown = true;
    std::string _sha256;
    std::shared_ptr<const AddonRemoteParts> _remote;
};
