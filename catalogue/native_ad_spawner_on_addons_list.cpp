#include "catalogue/native_ad_spawner_on_addons_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"

NativeAdSpawnerOnAddonsList::NativeAdSpawnerOnAddonsList(Engine::Prefab nativeAdPrefab)
    : _nativeAdPrefab(std::move(nativeAdPrefab)) {}

void NativeAdSpawnerOnAddonsList::SetAdPositionsInList(int32_t addonsCount) {
    // 64-bit step so a count near the 32-bit limit cannot wrap around.
    for (int64_t position = 1; position <= addonsCount; position += AD_INTERVAL) {
        _adPositionsInList.push_back(static_cast<int32_t>(position));
        _lastAdPosition = std::max(_lastAdPosition, static_cast<int32_t>(position));
    }
}

void NativeAdSpawnerOnAddonsList::AddAdToList(int32_t addonsLoaded) {
    // Every call above listed 1, 1 + AD_INTERVAL, ... up to its count: the
    // positions are those of that step up to the largest one listed.
    if (addonsLoaded < 1 || addonsLoaded > _lastAdPosition || (addonsLoaded - 1) % AD_INTERVAL != 0) return;
    if (!_nativeAdPrefab) return;
    _blocks.emplace_back(&GetWorld().Instantiate(_nativeAdPrefab, &GetGameObject()));
}
