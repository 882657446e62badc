#pragma once

#include <memory>

#include "engine/core/world.h"

class AddonDataList;

// The world's catalogue asset (World::System<AddonDataListAsset>()): the
// catalogue file of the assets folder, read once on first use and shared by
// every list page made afterwards. Set() replaces it (tests, benchmarks).
class AddonDataListAsset : public Engine::FrameSystem {
public:
    explicit AddonDataListAsset(Engine::World& world);

    // Never empty: a catalogue that cannot be read is an empty list.
    const std::shared_ptr<const AddonDataList>& List();
    void Set(std::shared_ptr<const AddonDataList> list);

private:
    Engine::World& _world;
    std::shared_ptr<const AddonDataList> _list;
};
