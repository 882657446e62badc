// The command line, the runner's options and the application's: the input
// cut at NUL bytes into arguments. A command line is either refused with a
// reason, or resolves (against a fixed machine) into a screen and safe area
// the player can open.

#include <algorithm>
#include <cmath>

#include "app/app_command_line.h"
#include "app/app_options.h"
#include "engine/runner/launch_config.h"
#include "engine/runner/scene_registry.h"
#include "fuzz_support.h"

namespace {

// The executable's scene names; the builders never run here.
const std::vector<std::string> SCENE_NAMES{"catalogue", "arena", "demo"};

const Engine::SceneRegistry& Scenes() {
    static const Engine::SceneRegistry scenes = [] {
        Engine::SceneRegistry registry;
        for (const auto& name : SCENE_NAMES) registry.Register(name, {});
        return registry;
    }();
    return scenes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;  // a command line is short; long ones only slow the search
    auto args = Fuzz::SplitAtNul(data, size);
    if (size == 0) args.clear();
    App::AppCommandLine commandLine(Scenes());
    if (!commandLine.Parse(args).empty()) return 0;

    const auto& o = commandLine.Launch();
    const auto& app = commandLine.Options();
    if (o.width) {
        Fuzz::Check(o.height.has_value(), "a width without a height");
        Fuzz::Check(*o.width >= 1 && *o.width <= Engine::MAX_SCREEN_SIDE && *o.height >= 1 &&
                        *o.height <= Engine::MAX_SCREEN_SIDE,
                    "a screen size out of range");
    }
    if (o.fixedDt) Fuzz::Check(std::isfinite(*o.fixedDt) && *o.fixedDt > 0, "a frame time that is not positive");
    Fuzz::Check(std::find(SCENE_NAMES.begin(), SCENE_NAMES.end(), o.scene) != SCENE_NAMES.end(),
                "an unknown scene was accepted");
    // An empty locale is none given: the stored choice or the system's language decides.
    Fuzz::Check(app.locale.empty() ||
                    std::find(App::LOCALE_CODES.begin(), App::LOCALE_CODES.end(), app.locale) != App::LOCALE_CODES.end(),
                "an unknown locale was accepted");

    // A machine whose executable has an assets folder beside it.
    static const std::filesystem::path exeDir = [] {
        auto dir = Fuzz::ProcessTempDir() / "bin";
        std::filesystem::create_directories(dir / "assets");
        return dir;
    }();
    Engine::LaunchEnvironment environment;
    environment.executableDir = exeDir.string();
    environment.home = (Fuzz::ProcessTempDir() / "home").string();
    auto resolved = Engine::ResolveLaunchConfig(o, environment);
    if (!resolved.Ok()) return 0;

    const auto& c = resolved.config;
    Fuzz::Check(c.width >= 1 && c.height >= 1, "an empty screen");
    const auto& s = c.safeArea;
    Fuzz::Check(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.width) && std::isfinite(s.height),
                "a safe area that is not finite");
    Fuzz::Check(s.x >= 0 && s.y >= 0 && s.width > 0 && s.height > 0, "a safe area with no size");
    Fuzz::Check(s.x + s.width <= c.width + 0.01f && s.y + s.height <= c.height + 0.01f,
                "a safe area outside the screen");
    Fuzz::Check(c.fixedDt.has_value(), "a headless run without a fixed frame time");
    Fuzz::Check(!c.assetsDir.empty() && !c.dataDir.empty(), "a folder left empty");
    Fuzz::Check(!App::ResolveAppOptions(app, c).analyticsPath.empty(), "no analytics file");
    return 0;
}
