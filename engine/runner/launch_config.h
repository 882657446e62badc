#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/runner/launch_options.h"

namespace Engine {

// The runner's settings with every default worked out. The player builds
// the world from it and hands it to the scene builder; the application
// works out its own options on top of it (its files in the data folder).
struct LaunchConfig {
    bool headless = true;
    std::optional<std::string> scriptPath;
    bool builtInTour = false;  // headless without a script
    std::string scene;
    std::string screenshotsDir = "screenshots";
    std::optional<std::string> logPath;
    std::string dataDir;
    std::string assetsDir;
    std::string packageDir;  // the read-only package data folder: <assets>/package
    std::string appId = "com.addoncatalogue.app";
    uint64_t seed = 1;
    std::optional<double> fixedDt;  // the virtual clock's step; empty: real time
    int width = 1080;
    int height = 2400;
    Rect safeArea{0, 0, 1080, 2400};
};

// What the machine tells the defaults.
struct LaunchEnvironment {
    bool hasDisplay = false;          // DISPLAY or WAYLAND_DISPLAY set
    std::string executableDir;        // folder of the running executable
    std::string xdgDataHome;          // $XDG_DATA_HOME, may be empty
    std::string home;                 // $HOME, may be empty
    uint64_t clockSeed = 1;           // seed to use when none is given and no tour runs
    int windowWidth = 0, windowHeight = 0;  // phone-shaped default screen for windows; 0: 1080x2400
};

struct LaunchConfigResult {
    LaunchConfig config;
    std::string error;  // bad options: exit status 2
    bool Ok() const { return error.empty(); }
};

// Works out the defaults and checks what must exist: a readable script, an
// assets folder, a safe area inside the screen.
LaunchConfigResult ResolveLaunchConfig(const LaunchOptions& options, const LaunchEnvironment& environment);

}  // namespace Engine
