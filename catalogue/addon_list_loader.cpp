#include "catalogue/addon_list_loader.h"

#include <cstdint>
#include <utility>

#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_view.h"
#include "catalogue/installed_copies_snapshot.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/core/read_hint.h"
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
    for (size_t index = 0; index < addons.size(); ++index) {
        // The records lie apart in memory and a row reads a few of their
        // lines: asked for while the rows before are made, they are there when
        // the row is filled. The file key's text is asked for a row ahead,
        // once its record has arrived.
        if (index + 1 < addons.size()) Engine::PrefetchLines(addons[index + 1].get(), sizeof(AddonData));
        Engine::PrefetchLines(addons[index]->FileKey().data(), addons[index]->FileKey().size());
        auto& view = _diContainer->Instantiate(_addonViewPrefab, &GetGameObject());
        if (auto* addonView = view.GetComponent<AddonDataView>()) addonView->Initalize(addons[index], installed);
        _nativeSpawner->AddAdToList(static_cast<int32_t>(index + 1));
    }
}
