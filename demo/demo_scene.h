#pragma once

namespace Engine {
class World;
struct LaunchConfig;
}  // namespace Engine

namespace Demo {

// The engine's demonstration scene: a button that counts taps (with a click
// sound), labels in English and Russian, pictures, a fill bar, a scrolling
// list, and an input blocker (a canvas group over the whole screen that
// catches every tap until hidden).
void BuildDemoScene(Engine::World& world, const Engine::LaunchConfig& config);

}  // namespace Demo
