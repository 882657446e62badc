/*
 * Checks the index, then the price, and only then takes the gold.
 */
#include "gameplay/item_shop.h"

#include "engine/io/log.h"
#include "gameplay/gold_system.h"

void ItemShop::BuyItem(int index, GoldSystem& playerGold) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        Engine::Log::Info("Invalid item index.");
        return;
    }
    // A missing price makes at() throw std::out_of_range here, before any gold is taken.
    int price = prices.at(static_cast<size_t>(index));
    // SpendGold tells of a refusal only in the log, so testing here keeps the "Bought" line from
    // following one.
    if (playerGold.gold < price) {
        Engine::Log::Info("Not enough gold to buy this item.");
        return;
    }
    playerGold.SpendGold(price);
    Engine::Log::Info("Bought " + items[static_cast<size_t>(index)] + " for " + std::to_string(price) + " gold!");
}
