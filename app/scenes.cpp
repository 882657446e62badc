#include "app/scenes.h"

#include "app/arena_scene.h"
#include "app/catalogue_scene.h"
#include "app/demo_scene.h"
#include "engine/runner/scene_registry.h"

namespace App {

void RegisterScenes(Engine::SceneRegistry& registry) {
    registry.Register("catalogue", BuildCatalogueScene);
    registry.Register(DEMO_SCENE, BuildDemoScene);
    registry.Register("arena", BuildArenaScene);
}

}  // namespace App
