/*
 * Changes the gold total and logs each outcome.
 */
#include "gameplay/gold_system.h"

#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void GoldSystem::AddGold(int amount) {
    gold = KitMath::WrapAdd(gold, amount);
    Engine::Log::Info("Gold added: " + std::to_string(amount) + ". Total gold: " + std::to_string(gold));
}

void GoldSystem::SpendGold(int amount) {
    // Owning exactly the amount is enough: 50 gold pays 50 and leaves 0. A refusal leaves the
    // total unchanged.
    if (gold < amount) {
        Engine::Log::Info("Not enough gold!");
        return;
    }
    gold = KitMath::WrapSub(gold, amount);
    Engine::Log::Info("Gold spent: " + std::to_string(amount) + ". Remaining gold: " + std::to_string(gold));
}
