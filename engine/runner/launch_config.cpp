/*
 * Turns the parsed options and the facts about the machine into finished settings, stopping at the
 * first check that fails. The steps build on each other, so their order matters: the headless
 * choice settles the tour, the default time step and whether the window size applies, the tour
 * settles the default seed, the application id names the data folder, and the screen size bounds
 * the safe area. Folders and files are tested but not created.
 */
#include "engine/runner/launch_config.h"

#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

bool IsReadableFile(const std::string& path) {
    std::error_code ec;
    // The `error_code` overload turns a file system error into false instead of an exception;
    // opening the file then tests that it may be read.
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path);
    return static_cast<bool>(in);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

LaunchConfigResult ResolveLaunchConfig(const LaunchOptions& o, const LaunchEnvironment& env) {
    LaunchConfigResult result;
    LaunchConfig& c = result.config;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };

    c.headless = o.headless || !env.hasDisplay;
    c.scriptPath = o.scriptPath;
    c.builtInTour = c.headless && !o.scriptPath;
    if (o.scriptPath && !IsReadableFile(*o.scriptPath)) return fail("cannot read the script " + *o.scriptPath);

    c.scene = o.scene;
    c.screenshotsDir = o.screenshotsDir;
    c.logPath = o.logPath;
    c.appId = o.appId;

    if (o.assetsDir) {
        if (!IsDirectory(*o.assetsDir)) return fail("cannot read the assets folder " + *o.assetsDir);
        c.assetsDir = *o.assetsDir;
    } else {
        fs::path beside = fs::path(env.executableDir) / "assets";
        fs::path installed = fs::path(env.executableDir) / ".." / "share" / "addon-catalogue" / "assets";
        if (IsDirectory(beside.string()))
            c.assetsDir = beside.string();
        else if (IsDirectory(installed.string()))
            c.assetsDir = fs::weakly_canonical(installed).string();
        else
            return fail("cannot find the assets folder beside the executable; give --assets DIR");
    }
    c.packageDir = (fs::path(c.assetsDir) / "package").string();

    if (o.dataDir) {
        c.dataDir = *o.dataDir;
    } else {
        std::string base = !env.xdgDataHome.empty() ? env.xdgDataHome
                           : !env.home.empty()      ? (fs::path(env.home) / ".local" / "share").string()
                                                    : std::string(".");
        c.dataDir = (fs::path(base) / c.appId).string();
    }

    // A tour without `--seed` gets 1, so its draws do not vary with the clock.
    c.seed = o.seed ? *o.seed : (c.builtInTour ? 1 : env.clockSeed);
    if (o.fixedDt)
        c.fixedDt = o.fixedDt;
    else if (c.headless)
        c.fixedDt = 1.0 / 60.0;

    // `height` is read unchecked because ReadSize sets both sides together.
    if (o.width) {
        c.width = *o.width;
        c.height = *o.height;
    } else if (!c.headless && env.windowWidth > 0 && env.windowHeight > 0) {
        c.width = env.windowWidth;
        c.height = env.windowHeight;
    }
    c.safeArea = Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    if (o.safeArea) {
        const Rect& s = *o.safeArea;
        // Tests the far edges; ReadSafeArea has already refused a negative X or Y. On a screen
        // 1080 wide, X 80 with W 1000 reaches 1080 and passes, while W 1001 fails.
        if (s.XMax() > c.width + 0.001f || s.YMax() > c.height + 0.001f)
            return fail("--safe-area must lie inside the " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                        " screen");
        c.safeArea = s;
    }
    return result;
}

}  // namespace Engine
