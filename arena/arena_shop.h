#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class ItemShop;

namespace Arena {

class ArenaInputGate;
class SkillKey;

// What the arena's shop items do once bought: the kit's ItemShop takes the
// gold (or refuses), then the item works on the player. Items by index:
// a potion (heals `POTION_HEALTH`), a gem (the shockwave deals
// `GEM_DAMAGE` more) and a rune (the skill's cool-down drops by one
// second, down to `MIN_COOLDOWN`).
class ArenaShop : public Engine::Component {
public:
    enum Item { POTION, GEM, RUNE };
    static constexpr int POTION_HEALTH = 50;
    static constexpr int GEM_DAMAGE = 25;
    static constexpr float MIN_COOLDOWN = 1;

    Engine::Handle<ItemShop> shop;
    Engine::Handle<Engine::GameObject> player;  // carries GoldSystem, HealthSystem, SkillSystem
    Engine::Handle<SkillKey> skillKey;
    Engine::Handle<ArenaInputGate> gate;

    void Buy(int index);

    std::string TypeName() const override { return "ArenaShop"; }

private:
    void Use(int index);
};

}  // namespace Arena
