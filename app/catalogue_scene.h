#pragma once

namespace Engine {
class World;
struct LaunchConfig;
}  // namespace Engine

namespace App {

struct AppOptions;

// The application's scene, the composition root: the installers and the
// page list, the page canvas with the animator and the pages' container
// with the opener, the ads blocking layer over the pages, the ads
// controller, the back-key handler and the start point that opens the
// splash. Also selects the launch locale and records analytics to the
// launch's analytics file, as the application's options say.
void BuildCatalogueScene(Engine::World& world, const Engine::LaunchConfig& config, const AppOptions& options);

// The path of the page animation data file under the assets folder.
inline constexpr const char* PAGE_ANIMATION_ASSET = "ui/page_animation.json";

}  // namespace App
