/*
 * Draws a number from a world's own random stream and tests it against CHANCE.
 */
#include "ads/ad_chance_generator.h"

#include "engine/core/world.h"

bool AdChanceGenerator::ShouldShowAd() { return ShouldShowAd(Engine::World::Current()); }

bool AdChanceGenerator::ShouldShowAd(Engine::World& world) {
    return IsWithinChance(world.Random().Stream("ad chance").Range(0.0f, 100.0f));
}
