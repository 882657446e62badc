/*
 * Holds two process-wide values behind static accessors; the record is shared, so it stays alive
 * here until it is replaced or cleared.
 */
#include "catalogue/current_addon_container.h"

#include <utility>

namespace {
std::shared_ptr<const AddonData>& StoredAddon() {
    static std::shared_ptr<const AddonData> addon;
    return addon;
}
bool downloaded = false;
}  // namespace

// The reference is to the holder itself and shows later changes; copy the pointer to keep one
// record.
const std::shared_ptr<const AddonData>& CurrentAddonContainer::CurrentAddon() { return StoredAddon(); }

void CurrentAddonContainer::SetCurrentAddon(std::shared_ptr<const AddonData> addon) {
    if (addon) StoredAddon() = std::move(addon);
}

bool CurrentAddonContainer::IsDownloaded() { return downloaded; }

void CurrentAddonContainer::SetIsDownloaded(bool value) { downloaded = value; }

void CurrentAddonContainer::Clear() {
    StoredAddon().reset();
    downloaded = false;
}
