#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

class SkillSystem;

namespace App {

// Binds the skill to the Q key (and to the skill button, through Trigger):
// asks the SkillSystem for a use, and when the use goes through, a
// shockwave deals `blastDamage` to every other object with health whose
// collider overlaps `blastRadius` around the caster.
class SkillKey : public Engine::Component {
public:
    Engine::Handle<SkillSystem> skill;
    float blastRadius = 3;
    int blastDamage = 50;
    Engine::AudioClipPtr blastClip;

    void Trigger();

    std::string TypeName() const override { return "SkillKey"; }

protected:
    void Update() override;

private:
    void Blast();
};

}  // namespace App
