#pragma once

namespace Engine {
class SceneRegistry;
}

namespace App {

// The engine's demonstration scene, kept for the runner's own end-to-end
// tests; reached with "--scene demo".
inline constexpr const char* DEMO_SCENE = "demo";

// The scenes the executable can build: "catalogue" (the application) and
// the demonstration scene; "arena" comes with the gameplay demo.
void RegisterScenes(Engine::SceneRegistry& registry);

}  // namespace App
