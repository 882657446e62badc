#include "app/scenes.h"

#include "app/demo_scene.h"
#include "engine/runner/scene_registry.h"

namespace App {

void RegisterScenes(Engine::SceneRegistry& registry) { registry.Register("catalogue", BuildDemoScene); }

}  // namespace App
