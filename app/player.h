#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneRegistry;
}

namespace App {

struct AppOptions;

// Registers the scenes a run can build. Their builders may keep the
// reference to the options: it is filled in before the first builder runs.
using SceneRegistration = std::function<void(Engine::SceneRegistry&, const AppOptions&)>;

// The executable's whole run: reads the command line, sets up the world
// (folders, screen, seed, clock, log), opens the window or the offscreen
// target and the sound, builds the chosen scene and runs the script, the
// built-in tour or the interactive loop. Returns the exit status: 0 done,
// 1 a failed script command (its reason the last line on stderr), 2 bad
// options (with usage) or a scene builder that threw before the first
// frame (one line naming the error).
int RunPlayer(const std::vector<std::string>& args, const std::string& executablePath,
              const SceneRegistration& registerScenes);

}  // namespace App
