#include "app/arena_effect_pad.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "gameplay/buff_system.h"
#include "gameplay/debuff_system.h"

namespace App {

void EffectPad::OnContactBegin(Engine::Collider& other) {
    if (!Enabled()) return;
    Engine::GameObject& walker = other.GetGameObject();
    auto* buff = walker.GetComponentInParent<BuffSystem>();
    auto* debuff = walker.GetComponentInParent<DebuffSystem>();
    // Each effect restores the speed it saw at its start, so a debuff begun
    // under a buff would leave the buffed speed for good once both ended.
    if ((buff && buff->IsBuffed()) || (debuff && debuff->IsDebuffed())) return;
    if (effect == Effect::SpeedBuff) {
        if (buff) buff->ApplyBuff(multiplier);
    } else {
        if (debuff) debuff->ApplyDebuff(multiplier);
    }
}

}  // namespace App
