#pragma once

#include <memory>
#include <optional>

#include "catalogue/remote_catalogue_source.h"
#include "engine/core/world.h"

class AddonDataList;

// The world's catalogue asset (World::System<AddonDataListAsset>()): read
// once on first use and shared by every list page made afterwards. It is the
// catalogue file of the assets folder, or, with a remote source, the cached
// copy of that source's catalogue when there is a good one. Set() replaces
// it (a newly fetched catalogue, tests, benchmarks): pages made from then on
// show the new list, while records already in use stay alive.
class AddonDataListAsset : public Engine::FrameSystem {
public:
    explicit AddonDataListAsset(Engine::World& world);

    // Never empty: a catalogue that cannot be read is an empty list.
    const std::shared_ptr<const AddonDataList>& List();
    void Set(std::shared_ptr<const AddonDataList> list);

    // Set before the first List().
    void SetRemoteSource(RemoteCatalogueSource source) { _remoteSource = std::move(source); }
    const std::optional<RemoteCatalogueSource>& RemoteSource() const { return _remoteSource; }

private:
    Engine::World& _world;
    std::shared_ptr<const AddonDataList> _list;
    std::optional<RemoteCatalogueSource> _remoteSource;
};
