#pragma once

namespace Engine {
class SceneRegistry;
}

namespace App {

struct AppOptions;

// The engine's demonstration scene, kept for the runner's own end-to-end
// tests; reached with "--scene demo".
inline constexpr const char* DEMO_SCENE = "demo";

// The scenes the executable can build, in the order the usage lists them:
// "catalogue" (the application, the default), "arena" (the gameplay demo)
// and the demonstration scene.
void RegisterScenes(Engine::SceneRegistry& registry, const AppOptions& options);

}  // namespace App
