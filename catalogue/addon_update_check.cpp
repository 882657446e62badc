/*
 * Asks the cheap questions first and hashes the installed copy only when there is a catalogue
 * checksum to compare it with.
 */
#include "catalogue/addon_update_check.h"

#include <string>

#include "catalogue/addon_data.h"
#include "catalogue/installed_copies.h"
#include "install/loaders/existing_copy_digests.h"

Engine::Task<bool> AddonUpdateCheck::HasUpdate(Engine::AppPaths paths, std::shared_ptr<const AddonData> addon,
                                               Engine::CancellationToken token) {
    if (!addon || !addon->Remote() || addon->Sha256().empty() || !InstalledCopies::IsInstalled(paths, addon->FileKey()))
        co_return false;
    std::string digest = co_await Scripts::FileLoaders::ExistingCopyDigests::DigestOf(
        InstalledCopies::CopyPath(paths, addon->FileKey()), token);
    // An empty digest counts as no update, so a copy without a digest is not reported as changed.
    co_return !digest.empty() && digest != addon->Sha256();
}
