#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace Arena {

// A patch of floor that puts a timed effect on whoever steps on it: the
// speed buff or the speed debuff of the object (or its nearest parent) that
// carries one. Needs a trigger collider on its object; the walker needs a
// rigid body for the contact to be seen. The buff and the debuff follow
// their own rules: each ignores a new request while it runs, and one may
// start while the other runs.
class EffectPad : public Engine::Component, public Engine::IContactListener {
public:
    enum class Effect { SpeedBuff, SpeedDebuff };

    Effect effect = Effect::SpeedBuff;
    float multiplier = 2;

    void OnContactBegin(Engine::Collider& other) override;

    std::string TypeName() const override { return "EffectPad"; }
};

}  // namespace Arena
