#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace Engine {

class CommandLine;
class SceneRegistry;

// The runner's part of the command line as given, before defaults that
// depend on the machine (display, folders, clock) are worked out. Absent
// options stay empty. The application's own options live with it.
struct LaunchOptions {
    bool headless = false;  // --headless given
    bool help = false;
    std::optional<std::string> scriptPath;
    std::string scene;  // the first registered scene unless given
    std::string screenshotsDir = "screenshots";
    std::optional<std::string> logPath;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::string appId = "com.addoncatalogue.app";
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;
    std::optional<int> width, height;
    std::optional<Rect> safeArea;  // pixels, origin bottom-left
};

// Screens larger than this on a side are refused (a typo must not allocate gigabytes).
constexpr int MAX_SCREEN_SIDE = 8192;

// Adds the runner's options to `commandLine`, kept in `options` (the three
// must outlive the parse). Checks the shape of every value (numbers, sizes, a
// positive safe area, a scene of `scenes`); files and the safe area's place
// on the screen are checked later, by ResolveLaunchConfig.
void AddLaunchOptions(CommandLine& commandLine, LaunchOptions& options, const SceneRegistry& scenes);

}  // namespace Engine
