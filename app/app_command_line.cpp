/*
 * Registers the runner's options, then the application's, on one shared parser.
 */
#include "app/app_command_line.h"

namespace App {

AppCommandLine::AppCommandLine(const Engine::SceneRegistry& scenes) {
    Engine::AddLaunchOptions(_commandLine, _launch, scenes);
    AddAppOptions(_commandLine, _options);
}

}  // namespace App
