/*
 * Loads the catalogue on the first List() and keeps it until Set() swaps it.
 */
#include "catalogue/addon_data_list_asset.h"

#include <utility>

#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_list_reader.h"
#include "catalogue/remote_catalogue.h"

AddonDataListAsset::AddonDataListAsset(Engine::World& world) : _world(world) {}

const std::shared_ptr<const AddonDataList>& AddonDataListAsset::List() {
    if (_list) return _list;
    // Without a cached copy this falls through to the assets catalogue, which is then kept as
    // well.
    if (_remoteSource)
        if (auto cached = RemoteCatalogue::ReadCached(_world.Paths(), *_remoteSource))
            return _list = std::make_shared<AddonDataList>(std::move(*cached));
    _list = std::make_shared<AddonDataList>(AddonDataListReader::Read(_world.Paths().assetsPath));
    return _list;
}

void AddonDataListAsset::Set(std::shared_ptr<const AddonDataList> list) {
    // A null _list would make List() read again, so null becomes an empty list.
    _list = list ? std::move(list) : std::make_shared<AddonDataList>();
}
