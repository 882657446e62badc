#pragma once

#include <string>

namespace Engine {
class World;
}
class AddonData;

enum class AddonRemoveResult { Removed, Refused, Failed };

// Deletes an add-on's copy from the data folder: only that file (a regular
// file, never a link or a folder), only inside the data folder, and never
// while its copy is being made. A removed copy of the current add-on clears
// the downloaded flag; the stored path stays, so a later hand-off of it
// answers that the copy was deleted. Every outcome but success is logged.
class AddonRemover {
public:
    AddonRemover() = delete;

    static AddonRemoveResult Remove(Engine::World& world, const AddonData& addon);
};
