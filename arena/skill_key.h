#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

class AnimationController;
class SkillSystem;

namespace Arena {

class ArenaInputGate;

// Binds the skill to the Q key (and to the skill button, through Trigger):
// asks the SkillSystem for a use, and when the use goes through, a
// shockwave deals `blastDamage` to every other object with health whose
// collider overlaps `blastRadius` around the caster, and the caster plays
// its "Cast" animation. Neither acts while the gate holds gameplay back,
// while this is disabled, or while the caster is hidden. A blow that kills
// credits the caster in the victim's bounty.
class SkillKey : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<SkillSystem> skill;
    float blastRadius = 3;
    int blastDamage = 50;
    Engine::AudioClipPtr blastClip;
    Engine::Handle<ArenaInputGate> gate;
    Engine::Handle<AnimationController> animation;

    void Trigger();

    std::string TypeName() const override { return "SkillKey"; }

protected:
    void Update() override;

private:
    void Blast();
};

}  // namespace Arena
