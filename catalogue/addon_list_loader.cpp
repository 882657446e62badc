#include "catalogue/addon_list_loader.h"

#include <utility>

#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_view.h"
#include "catalogue/installed_copies_snapshot.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"

AddonListLoader::AddonListLoader(Engine::Prefab addonViewPrefab, std::shared_ptr<const AddonDataList> addonsData)
    : _addonViewPrefab(std::move(addonViewPrefab)), _addonsData(std::move(addonsData)) {}

void AddonListLoader::Inject(Engine::DiContainer& container) { _diContainer = &container; }

void AddonListLoader::Awake() {
    // The spawner belongs on the same object; one is added when the template
    // lacks it, so the list still shows (without advertisement blocks).
    auto* spawner = GetGameObject().GetComponent<NativeAdSpawnerOnAddonsList>();
    if (!spawner) spawner = &GetGameObject().AddComponent<NativeAdSpawnerOnAddonsList>();
    _nativeSpawner = spawner;
}

void AddonListLoader::Start() { Load(); }

void AddonListLoader::Load() {
    if (!_addonsData || !_nativeSpawner) return;
    if (!_diContainer) throw Engine::InvalidOperationException("AddonListLoader was not injected");
    const auto& addons = _addonsData->Addons();
    _nativeSpawner->SetAdPositionsInList(static_cast<int32_t>(addons.size()));
    // One reading of the data folder for all rows: nothing is installed or
    // removed while they are made.
    InstalledCopiesSnapshot installed(GetWorld().Paths());
    int32_t row = 0;
    for (const auto& addon : addons) {
        ++row;
        auto& view = _diContainer->Instantiate(_addonViewPrefab, &GetGameObject());
        if (auto* addonView = view.GetComponent<AddonDataView>()) addonView->Initalize(addon, installed);
        _nativeSpawner->AddAdToList(row);
    }
}
