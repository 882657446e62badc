#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

// Places native advertisement blocks between the rows of the add-on list:
// after the first row and after every AD_INTERVAL-th row from there. Sits on
// the list's content object beside AddonListLoader, so a block created as the
// last child lands directly after the row just made.
class NativeAdSpawnerOnAddonsList final : public Engine::Component {
public:
    static constexpr int32_t AD_INTERVAL = 3;

    explicit NativeAdSpawnerOnAddonsList(Engine::Prefab nativeAdPrefab = {});

    // Appends 1, 1 + AD_INTERVAL, 1 + 2 * AD_INTERVAL, ... up to addonsCount.
    // The list is not cleared first.
    void SetAdPositionsInList(int32_t addonsCount);
    // Called after each row: creates a block when a block follows that row.
    void AddAdToList(int32_t addonsLoaded);

    const std::vector<int32_t>& AdPositionsInList() const { return _adPositionsInList; }
    // The blocks made so far, in list order (empty handles once destroyed).
    const std::vector<Engine::Handle<Engine::GameObject>>& Blocks() const { return _blocks; }
    std::string TypeName() const override { return "NativeAdSpawnerOnAddonsList"; }

private:
    Engine::Prefab _nativeAdPrefab;
    std::vector<int32_t> _adPositionsInList;
    int32_t _lastAdPosition = 0;  // the largest of them, 0 while there is none
    std::vector<Engine::Handle<Engine::GameObject>> _blocks;
};
