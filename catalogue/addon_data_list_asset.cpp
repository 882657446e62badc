#include "catalogue/addon_data_list_asset.h"

#include <utility>

#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_list_reader.h"

AddonDataListAsset::AddonDataListAsset(Engine::World& world) : _world(world) {}

const std::shared_ptr<const AddonDataList>& AddonDataListAsset::List() {
    if (!_list) _list = std::make_shared<AddonDataList>(AddonDataListReader::Read(_world.Paths().assetsPath));
    return _list;
}

void AddonDataListAsset::Set(std::shared_ptr<const AddonDataList> list) {
    _list = list ? std::move(list) : std::make_shared<AddonDataList>();
}
