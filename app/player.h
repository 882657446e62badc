#pragma once

#include <string>
#include <vector>

namespace Engine {
class SceneRegistry;
}

namespace App {

// The executable's whole run: reads the command line, sets up the world
// (folders, screen, seed, clock, log), opens the window or the offscreen
// target and the sound, builds the chosen scene and runs the script, the
// built-in tour or the interactive loop. Returns the exit status: 0 done,
// 1 a failed script command (its reason the last line on stderr), 2 bad
// options (with usage) or a scene builder that threw before the first
// frame (one line naming the error).
int RunPlayer(const std::vector<std::string>& args, const std::string& executablePath,
              const Engine::SceneRegistry& scenes);

}  // namespace App
