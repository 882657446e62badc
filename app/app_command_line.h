#pragma once

#include <string>
#include <vector>

#include "app/app_options.h"
#include "engine/runner/command_line.h"
#include "engine/runner/launch_options.h"

namespace Engine {
class SceneRegistry;
}

namespace App {

// The executable's command line: the runner's options, then the
// application's, read by one parse and listed by one usage text.
class AppCommandLine {
public:
    // The scene names come from `scenes`, which must outlive this.
    explicit AppCommandLine(const Engine::SceneRegistry& scenes);
    // The options refer to the fields of this object: it stays where it is.
    AppCommandLine(const AppCommandLine&) = delete;
    AppCommandLine& operator=(const AppCommandLine&) = delete;

    // Empty when every argument was good, else the reason (exit status 2).
    std::string Parse(const std::vector<std::string>& args) { return _commandLine.Parse(args); }
    std::string Usage() const { return _commandLine.Usage(); }

    const Engine::LaunchOptions& Launch() const { return _launch; }
    const AppOptions& Options() const { return _options; }

private:
    Engine::LaunchOptions _launch;
    AppOptions _options;
    Engine::CommandLine _commandLine{"usage: addon-catalogue [options]"};
};

}  // namespace App
