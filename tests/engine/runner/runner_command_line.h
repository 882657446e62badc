#pragma once

#include <string>
#include <vector>

#include "engine/runner/command_line.h"
#include "engine/runner/launch_options.h"
#include "engine/runner/scene_registry.h"

namespace RunnerTestSupport {

struct ParsedLaunch {
    Engine::LaunchOptions options;
    std::string error;  // empty when the command line is good
    bool Ok() const { return error.empty(); }
};

// Scenes of a made-up executable: "menu" (the default), "level", "demo".
inline const Engine::SceneRegistry& TestScenes() {
    static const Engine::SceneRegistry scenes = [] {
        Engine::SceneRegistry registry;
        for (const char* name : {"menu", "level", "demo"}) registry.Register(name, {});
        return registry;
    }();
    return scenes;
}

// The runner's options alone, as an executable without options of its own reads them.
inline ParsedLaunch ParseLaunch(const std::vector<std::string>& args) {
    ParsedLaunch parsed;
    Engine::CommandLine commandLine("usage: test [options]");
    Engine::AddLaunchOptions(commandLine, parsed.options, TestScenes());
    parsed.error = commandLine.Parse(args);
    return parsed;
}

}  // namespace RunnerTestSupport
