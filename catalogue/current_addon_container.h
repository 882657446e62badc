#pragma once

#include <memory>

class AddonData;

// The add-on chosen on the list page and whether its file has been copied.
// A process-wide holder for the main thread; nothing of it is saved, so every
// launch starts with no add-on and the flag cleared.
class CurrentAddonContainer {
public:
    CurrentAddonContainer() = delete;

    static const std::shared_ptr<const AddonData>& CurrentAddon();
    // Stores the record; an empty one is ignored and the previous record
    // stays. The downloaded flag is not touched.
    static void SetCurrentAddon(std::shared_ptr<const AddonData> addon);

    static bool IsDownloaded();
    static void SetIsDownloaded(bool downloaded);

    // Back to the start-of-launch state (no add-on, flag cleared); for tests
    // and for a scene that starts over.
    static void Clear();
};
