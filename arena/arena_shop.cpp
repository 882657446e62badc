/*
 * Turns a shop index into a paid purchase and then into an effect on the player. Buy checks the
 * gate and its handles, lets the shop charge the player's GoldSystem, and calls Use only if the
 * balance changed. Use alters the player's health, the shockwave's damage or the skill's cool-down
 * in place, so gems and runes add up.
 */
#include "arena/arena_shop.h"

#include <algorithm>

#include <fmt/format.h>

#include "arena/arena_input_gate.h"
#include "arena/skill_key.h"
#include "engine/io/log.h"
#include "gameplay/gold_system.h"
#include "gameplay/health_system.h"
#include "gameplay/item_shop.h"
#include "gameplay/skill_system.h"

namespace Arena {

void ArenaShop::Buy(int index) {
    if (gate && !gate->AllowsGameplay()) return;
    if (!shop || !player) return;
    auto* gold = player->GetComponent<GoldSystem>();
    if (!gold) return;
    // BuyItem takes the gold only when the purchase goes through.
    int before = gold->gold;
    shop->BuyItem(index, *gold);
    // The balance is the only sign of success read here, so an item needs a price other than 0 for
    // its effect to run.
    if (gold->gold != before) Use(index);
}

void ArenaShop::Use(int index) {
    switch (index) {
        case POTION:
            if (auto* health = player->GetComponent<HealthSystem>()) {
                health->Heal(POTION_HEALTH);
                Engine::Log::Info(fmt::format("{}'s health is {}/{}.", player->Name(), health->currentHealth,
                                              health->maxHealth));
            }
            break;
        case GEM:
            if (skillKey) {
                skillKey->blastDamage += GEM_DAMAGE;
                Engine::Log::Info(fmt::format("The shockwave now deals {}.", skillKey->blastDamage));
            }
            break;
        case RUNE:
            if (auto* skill = player->GetComponent<SkillSystem>()) {
                // A cool-down of 3 seconds becomes 2, then 1; a further rune is paid for but
                // changes nothing.
                skill->cooldownTime = std::max(MIN_COOLDOWN, skill->cooldownTime - 1);
                Engine::Log::Info(fmt::format("The skill's cool-down is now {} seconds.", skill->cooldownTime));
            }
            break;
        default:
            break;
    }
}

}  // namespace Arena
