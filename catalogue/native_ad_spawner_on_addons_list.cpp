#include "catalogue/native_ad_spawner_on_addons_list.h"

#include <utility>

#include "engine/core/game_object.h"

NativeAdSpawnerOnAddonsList::NativeAdSpawnerOnAddonsList(Engine::Prefab nativeAdPrefab)
    : _nativeAdPrefab(std::move(nativeAdPrefab)) {}

void NativeAdSpawnerOnAddonsList::SetAdPositionsInList(int32_t addonsCount) {
    // 64-bit step so a count near the 32-bit limit cannot wrap around.
    for (int64_t position = 1; position <= addonsCount; position += AD_INTERVAL) {
        _adPositionsInList.push_back(static_cast<int32_t>(position));
        _adPositionLookup.insert(static_cast<int32_t>(position));
    }
}

void NativeAdSpawnerOnAddonsList::AddAdToList(int32_t addonsLoaded) {
    if (!_adPositionLookup.count(addonsLoaded)) return;
    if (!_nativeAdPrefab) return;
    _blocks.emplace_back(&GetWorld().Instantiate(_nativeAdPrefab, &GetGameObject()));
}
