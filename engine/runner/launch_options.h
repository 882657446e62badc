#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// The command line as given, before defaults that depend on the machine
// (display, folders, clock) are worked out. Absent options stay empty.
struct LaunchOptions {
    bool headless = false;  // --headless given
    bool help = false;
    std::optional<std::string> scriptPath;
    std::string scene = "catalogue";
    std::string screenshotsDir = "screenshots";
    std::optional<std::string> logPath;
    std::optional<std::string> analyticsPath;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> adsSandboxPath;
    std::string appId = "com.addoncatalogue.app";
    std::optional<uint64_t> seed;
    std::optional<double> fixedDt;
    std::optional<std::string> gameHandler;  // a program, or "none"
    std::optional<int> width, height;
    std::optional<Rect> safeArea;  // pixels, origin bottom-left
    std::string locale;  // empty: none given (the stored choice or the system language decides)
    std::optional<std::string> packageUrl;  // an http or https folder address
};

struct LaunchParseResult {
    LaunchOptions options;
    std::string error;  // empty when the command line is good
    bool Ok() const { return error.empty(); }
};

// The scene names the executable knows ("demo": the engine's demonstration
// scene) and the locales it starts with.
inline const std::vector<std::string> SCENE_NAMES{"catalogue", "arena", "demo"};
inline const std::vector<std::string> LOCALE_CODES{"en", "ru"};
// Screens larger than this on a side are refused (a typo must not allocate gigabytes).
constexpr int MAX_SCREEN_SIDE = 8192;

// Reads the arguments after the program name. Checks the shape of every
// value (numbers, sizes, the safe area inside the screen, known scene and
// locale); files are checked later by the player.
LaunchParseResult ParseCommandLine(const std::vector<std::string>& args);

// The usage text printed with exit status 2.
std::string LaunchUsage();

}  // namespace Engine
