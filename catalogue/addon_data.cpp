/*
 * Builds a record by moving its by-value arguments into the fields, so strings and picture lists
 * passed as temporaries are not copied; an empty key or null icon is stored as given.
 */
#include "catalogue/addon_data.h"

#include <utility>

AddonData::AddonData(std::string key, std::string versions, Engine::SpritePtr icon,
                     std::vector<Engine::SpritePtr> screenshots, std::string fileKey,
                     bool versionsKnown, std::string sha256,
                     std::shared_ptr<const AddonRemoteParts> remote)
    : _key(std::move(key)),
      _versions(std::move(versions)),
      _icon(std::move(icon)),
      _screenshots(std::move(screenshots)),
      _fileKey(std::move(fileKey)),
      _versionsKnown(versionsKnown),
      _sha256(std::move(sha256)),
      _remote(std::move(remote)) {}
