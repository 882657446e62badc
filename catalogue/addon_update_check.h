#pragma once

#include <memory>

#include "engine/io/app_paths.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

class AddonData;


// Whether an add-on of a fetched catalogue has an update: it is installed,
// the catalogue gives its SHA-256, and its copy no longer has it. The copy is
// hashed off the main thread (ExistingCopyDigests, once per state of the
// file); an add-on of the built-in catalogue never has one.
class AddonUpdateCheck {
public:
    AddonUpdateCheck() = delete;

    static Engine::Task<bool> HasUpdate(Engine::AppPaths paths, std::shared_ptr<const AddonData> addon,
                                        Engine::CancellationToken token = {});
};
