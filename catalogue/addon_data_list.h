#pragma once

#include <memory>
#include <string>
#include <vector>

class AddonData;

// The catalogue: every add-on in the order the list page shows them.
class AddonDataList {
public:
    AddonDataList() = default;
    explicit AddonDataList(std::vector<std::shared_ptr<const AddonData>> addons);

    const std::vector<std::shared_ptr<const AddonData>>& Addons() const { return _addons; }

private:
    std::vector<std::shared_ptr<const AddonData>> _addons;
};
