#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/di/injectable.h"

class AddonDataList;
class NativeAdSpawnerOnAddonsList;

namespace Engine {
class DiContainer;
}

// Fills the add-on list on its first frame: one row per add-on, in catalogue
// order, created through the container as the last child of this object,
// with a native advertisement block after the rows that the spawner on the
// same object names.
class AddonListLoader : public Engine::Component, public Engine::IInjectable {
public:
    AddonListLoader(Engine::Prefab addonViewPrefab = {}, std::shared_ptr<const AddonDataList> addonsData = {});

    void Inject(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "AddonListLoader"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Load();

    Engine::Prefab _addonViewPrefab;
    std::shared_ptr<const AddonDataList> _addonsData;
    Engine::DiContainer* _diContainer = nullptr;  // lives as long as the world
    Engine::Handle<NativeAdSpawnerOnAddonsList> _nativeSpawner;
};
