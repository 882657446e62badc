/*
 * Ties each scene's name to the function that builds it.
 */
#include "app/scenes.h"

#include "app/catalogue_scene.h"
#include "arena/arena_scene.h"
#include "demo/demo_scene.h"
#include "engine/runner/scene_registry.h"

namespace App {

void RegisterScenes(Engine::SceneRegistry& registry, const AppOptions& options) {
    // Captured by reference: RunPlayer registers the scenes before it works out the options, so a
    // copy would keep the defaults.
    registry.Register("catalogue", [&options](Engine::World& world, const Engine::LaunchConfig& config) {
        BuildCatalogueScene(world, config, options);
    });
    registry.Register("arena", Arena::BuildArenaScene);
    registry.Register(DEMO_SCENE, Demo::BuildDemoScene, "the engine's demonstration");
}

}  // namespace App
