#pragma once

namespace Engine {
class World;
}

// Decides between the two advertisement paths of the install button.
class AdChanceGenerator {
public:
    static constexpr int CHANCE = 50;
    // True when a real number drawn uniformly from [0, 100] (both ends
    // included) is at most CHANCE: one half of the time. Draws from the
    // current world's "ad chance" stream.
    static bool ShouldShowAd();
    static bool ShouldShowAd(Engine::World& world);
    // The rule itself, for a value already drawn.
    static bool IsWithinChance(float draw) { return draw <= static_cast<float>(CHANCE); }
};
