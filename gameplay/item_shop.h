#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

class GoldSystem;

// Items for sale; prices[i] is the price of items[i].
class ItemShop : public Engine::Component {
public:
    std::vector<std::string> items;
    std::vector<int> prices;

    // A purchase is the gold change and its log lines; no item is handed over.
    // A price list shorter than the items raises an error for the missing price.
    void BuyItem(int index, GoldSystem& playerGold);

    std::string TypeName() const override { return "ItemShop"; }
};
