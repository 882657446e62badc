/*
 * Takes over the given vector, keeping its order and sharing its records.
 */
#include "catalogue/addon_data_list.h"

#include <utility>

#include "catalogue/addon_data.h"

AddonDataList::AddonDataList(std::vector<std::shared_ptr<const AddonData>> addons) : _addons(std::move(addons)) {}
