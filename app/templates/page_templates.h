#pragma once

#include <vector>

#include "engine/core/world.h"
#include "shell/page_prefab_mapping.h"

// The page templates: builders that lay out a page's objects and set the
// references of its components, with no logic. The root is named after
// its page; every page's content sits under a SafeZoneFitter.
Engine::Prefab StartLoadingTemplate();
Engine::Prefab MainMenuTemplate();
Engine::Prefab InstructionTemplate();
Engine::Prefab SettingsTemplate();
Engine::Prefab PoliticsTemplate();
Engine::Prefab AddonsTemplate();
Engine::Prefab AddonInfoTemplate();
Engine::Prefab AddonSupportedVersionsTemplate();
Engine::Prefab AddonInstallerTemplate();
Engine::Prefab CancelInstallTemplate();

// One row per page, in page order: the page list of the PageProvider.
std::vector<PagePrefabMapping> PagePrefabMap();
