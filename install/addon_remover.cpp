/*
 * Removal runs as a chain of checks that each return early, so the delete is reached only with a
 * contained key, a plain file and no copy under way. The path is built first because every message
 * names it. Shared state, the downloaded flag, changes last, after the delete has succeeded.
 */
#include "install/addon_remover.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/installed_copies.h"
#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/io/log.h"
#include "install/copies_in_progress.h"
#include "install/loaders/path_guard.h"

AddonRemoveResult AddonRemover::Remove(Engine::World& world, const AddonData& addon) {
    const std::string path = InstalledCopies::CopyPath(world.Paths(), addon.FileKey());
    if (CopiesInProgress::Contains(addon.FileKey())) {
        Engine::Log::Warning("Cannot remove " + path + " while it is being copied");
        return AddonRemoveResult::Refused;
    }
    auto fail = [&](const std::string& reason) {
        Engine::Log::Error("Cannot remove " + path + ": " + reason);
        return AddonRemoveResult::Failed;
    };
    if (!Scripts::FileLoaders::PathGuard::IsContainedFileKey(addon.FileKey(), world.Paths().persistentDataFolder))
        return fail("the file key leaves the data folder");
    std::error_code error;
    // symlink_status describes a link itself instead of its target, so links are turned away here.
    // With the error code overload a missing path yields a non-regular type, not an exception.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return fail("it is not a plain file");
    try {
        Engine::FileSystem::Delete(path);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    Engine::Log::Info("Removed " + path);
    const auto& current = CurrentAddonContainer::CurrentAddon();
    if (current && current->FileKey() == addon.FileKey()) CurrentAddonContainer::SetIsDownloaded(false);
    return AddonRemoveResult::Removed;
}
