#pragma once

#include <string>

#include "engine/core/component.h"

// A character's health. Reaching 0 or less destroys its object at the end of
// the frame; there is no already-dead guard, so every hit that lands at or
// below 0 before then logs the death again.
class HealthSystem : public Engine::Component {
public:
    int maxHealth = 100;
    int currentHealth = 0;  // set to maxHealth on the first frame

    void TakeDamage(int damage);
    // Never above maxHealth; no test for death.
    void Heal(int amount);

    std::string TypeName() const override { return "HealthSystem"; }

protected:
    void Start() override;

private:
    void Die();
};
