/*
 * Passes a contact on to the BuffSystem or DebuffSystem of the walker, as the pad's effect
 * selects.
 */
#include "arena/effect_pad.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "gameplay/buff_system.h"
#include "gameplay/debuff_system.h"

namespace Arena {

void EffectPad::OnContactBegin(Engine::Collider& other) {
    if (!Enabled()) return;
    Engine::GameObject& walker = other.GetGameObject();
    auto* buff = walker.GetComponentInParent<BuffSystem>();
    auto* debuff = walker.GetComponentInParent<DebuffSystem>();
    // A walker without the chosen system crosses the pad unchanged.
    if (effect == Effect::SpeedBuff) {
        if (buff) buff->ApplyBuff(multiplier);
    } else {
        if (debuff) debuff->ApplyDebuff(multiplier);
    }
}

}  // namespace Arena
