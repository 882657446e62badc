#pragma once

namespace Engine {
class SceneRegistry;
}

namespace App {

// The scenes the executable can build: "catalogue" (for now the
// demonstration scene). The application's composition root replaces the
// catalogue builder; "arena" comes with the gameplay demo.
void RegisterScenes(Engine::SceneRegistry& registry);

}  // namespace App
