#include "app/player.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/app_command_line.h"
#include "app/app_options.h"
#include "app/builtin_tour.h"
#include "app/download_settings.h"
#include "engine/io/app_paths.h"
#include "engine/io/exceptions.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/io/open_url.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sdl_session.h"
#include "engine/render/window_target.h"
#include "engine/runner/frame_pacer.h"
#include "engine/runner/launch_config.h"
#include "engine/runner/pause_queue.h"
#include "engine/runner/scene_registry.h"
#include "engine/runner/script_runner.h"
#include "engine/web/web_request_system.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

constexpr int DEFAULT_FRAME_RATE = 60;

int BadOptions(const std::string& reason, const AppCommandLine& commandLine) {
    std::fprintf(stderr, "addon-catalogue: %s\n%s", reason.c_str(), commandLine.Usage().c_str());
    return 2;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

// Runs frames for a script or the interactive loop: window events, the
// frame, drawing and pacing in a window; the frame alone headless.
class PlayerHost : public ScriptHost {
public:
    PlayerHost(World& world, WindowTarget* window, OffscreenTarget* offscreen)
        : _world(world), _window(window), _offscreen(offscreen) {}

    void RunFrame() override {
        if (_window) {
            if (!_window->PumpEvents(_world)) _stop = true;
            if (auto paused = _window->TakePauseRequest()) _world.System<PauseQueue>().Request(*paused);
        }
        _world.Tick();
        if (_window) {
            _window->DrawAndPresent(_world);
            // Waiting for events, not sleeping: input that comes before the
            // next frame is queued for it as it arrives.
            _pacer.SetRate(_world.GetClock().TargetFrameRate(), DEFAULT_FRAME_RATE);
            _window->WaitEvents(_world, _pacer.NextDeadline(FramePacer::Clock::now()));
        }
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        if (_window) return _window->SavePng(_world, path, error);
        return _offscreen->SavePng(_world, path, error);
    }

    bool StopRequested() const override { return _stop; }

private:
    World& _world;
    WindowTarget* _window;
    OffscreenTarget* _offscreen;
    FramePacer _pacer;
    bool _stop = false;
};

// A folder in one spelling, absolute, without "." or ".." and without links
// in the part that exists, so that every path built on it (and every check
// of a file key under it) sees the folder as the system does.
std::string NormalFolder(const std::string& folder) {
    std::error_code error;
    fs::path normal = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) normal = fs::absolute(folder, error).lexically_normal();
    std::string text = normal.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Builds the first scene. A builder that throws ends the run before its
// first frame: false, with one line naming the error.
bool BuildFirstScene(World& world, const SceneRegistry::Builder& builder, const LaunchConfig& config,
                     std::string& failure) {
    try {
        world.BuildScene([&](World& w) { builder(w, config); });
        return true;
    } catch (...) {
        ErrorInfo error = DescribeError(std::current_exception());
        failure = "addon-catalogue: the " + config.scene + " scene could not be built: " + error.message + " (" +
                  error.kind + ")";
        return false;
    }
}

// The status a step returns when the run goes on.
constexpr int GO_ON = -1;

// Reads the command line; 0 after the usage for --help, 2 on bad options.
int ReadCommandLine(AppCommandLine& commandLine, const std::vector<std::string>& args) {
    std::string refused = commandLine.Parse(args);
    if (!refused.empty()) return BadOptions(refused, commandLine);
    if (commandLine.Launch().help) {
        std::fputs(commandLine.Usage().c_str(), stdout);
        return 0;
    }
    return GO_ON;
}

LaunchEnvironment ReadEnvironment(const std::string& executablePath) {
    LaunchEnvironment environment;
    environment.hasDisplay = !EnvOrEmpty("DISPLAY").empty() || !EnvOrEmpty("WAYLAND_DISPLAY").empty();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(executablePath, ec);
    environment.executableDir = exe.parent_path().string();
    environment.xdgDataHome = EnvOrEmpty("XDG_DATA_HOME");
    environment.home = EnvOrEmpty("HOME");
    environment.clockSeed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return environment;
}

// The script file's commands, else the built-in tour's; 2 when the file
// cannot be read, 1 (with the reason) when a line is wrong.
int ReadScript(const LaunchConfig& config, const AppCommandLine& commandLine, std::vector<ScriptCommand>& commands) {
    std::string scriptText = BuiltInTourScript(config.scene);
    if (config.scriptPath && !ReadText(*config.scriptPath, scriptText))
        return BadOptions("cannot read the script " + *config.scriptPath, commandLine);
    ScriptParseResult script = ParseScript(scriptText);
    if (!script.Ok()) {
        std::fprintf(stderr, "script: %s\n", script.error.c_str());
        return 1;
    }
    commands = std::move(script.commands);
    return GO_ON;
}

// The debug log goes to the --log file, else to stderr.
bool InstallLog(const LaunchConfig& config) {
    Log::RemoveAllSinks();
    std::shared_ptr<LogSink> logSink;
    if (config.logPath) {
        auto file = std::make_shared<JsonLinesLogSink>(*config.logPath);
        if (!file->IsOpen()) return false;
        logSink = file;
    } else {
        logSink = std::make_shared<StderrLogSink>();
    }
    Log::AddSink(logSink);
    Log::SetStamp(0, 0);
    return true;
}

// The world on the run's clock, screen, folders, seed and preferences. The
// catalogue's address, when the command line gives none, is the settings
// asset's.
std::unique_ptr<World> MakeWorld(const LaunchConfig& config, AppOptions& options) {
    auto world = std::make_unique<World>();
    if (config.fixedDt)
        world->GetClock().SetVirtual(*config.fixedDt);
    else
        world->GetClock().SetReal();
    world->GetScreen().SetSize(config.width, config.height);
    world->GetScreen().safeArea = config.safeArea;
    world->Paths().persistentDataFolder = NormalFolder(config.dataDir);
    // Add-on files come from the command line's address, else the
    // settings asset's, else the local package folder.
    DownloadSettings download = DownloadSettings::LoadFromAssets(config.assetsDir);
    world->System<WebRequestSystem>().SetSettings(download.web);
    world->Paths().streamingAssetsPath = options.packageUrl           ? *options.packageUrl
                                         : !download.packageUrl.empty() ? download.packageUrl
                                                                         : NormalFolder(config.packageDir);
    if (!options.catalogueUrl && !download.catalogueUrl.empty()) options.catalogueUrl = download.catalogueUrl;
    world->Paths().assetsPath = config.assetsDir;
    world->Paths().identifier = config.appId;
    world->Random().SetSeed(config.seed);
    world->LoadPreferences();
    return world;
}

// Where frames go: the offscreen target headless, else a window, with
// addresses opened by the desktop. False, with the reason, when the window
// cannot be made.
bool OpenOutput(const LaunchConfig& config, std::unique_ptr<WindowTarget>& window,
                std::unique_ptr<OffscreenTarget>& offscreen, std::string& error) {
    if (config.headless) {
        offscreen = std::make_unique<OffscreenTarget>(config.assetsDir);
        return true;
    }
    window = WindowTarget::Create("Add-on Catalogue", config.width, config.height, config.assetsDir, error);
    if (!window) return false;
    SetOpenUrlBackend([](const std::string& address) {
        Log::Info("Open URL: " + address);
        if (SDL_OpenURL(address.c_str()) != 0) Log::Error(std::string("Cannot open the address: ") + SDL_GetError());
    });
    return true;
}

// The first scene, then the script to its end (`script` given) or the
// interactive loop until the window closes.
int RunFrames(World& world, PlayerHost& host, const SceneRegistry::Builder& builder, const LaunchConfig& config,
              const std::vector<ScriptCommand>* script, std::string& reason) {
    if (!BuildFirstScene(world, builder, config, reason)) return 2;
    if (script) {
        ScriptOutcome outcome = ScriptRunner(world, host, config.screenshotsDir).Run(*script);
        reason = outcome.reason;
        return outcome.exitCode;
    }
    while (!host.StopRequested()) host.RunFrame();
    return 0;
}

// What a run plays: its configuration, the application's options, the
// scene's builder and the script (none for the interactive loop).
struct Play {
    const LaunchConfig& config;
    AppOptions& options;
    const SceneRegistry::Builder& builder;
    const std::vector<ScriptCommand>* script;
};

// The run inside an SDL session: the world, its output and the sound for
// the frames, then everything closed in reverse order. A failure to start
// drops the log's sinks first, so that nothing torn down writes to them.
int PlayInSdlSession(const Play& play, const AppCommandLine& commandLine, std::string& reason) {
    const LaunchConfig& config = play.config;
    SdlSession sdl(config.headless ? SdlSession::Mode::Headless : SdlSession::Mode::Window);
    if (!sdl.Ok()) {
        Log::RemoveAllSinks();
        return BadOptions("cannot start SDL: " + sdl.Error(), commandLine);
    }
    std::unique_ptr<World> world = MakeWorld(config, play.options);
    std::unique_ptr<WindowTarget> window;
    std::unique_ptr<OffscreenTarget> offscreen;
    std::string error;
    if (!OpenOutput(config, window, offscreen, error)) {
        Log::RemoveAllSinks();
        return BadOptions(error + " (use --headless)", commandLine);
    }
    AudioDevice::Open();

    PlayerHost host(*world, window.get(), offscreen.get());
    int exitCode = RunFrames(*world, host, play.builder, config, play.script, reason);

    world.reset();
    window.reset();
    offscreen.reset();
    SetOpenUrlBackend({});
    AudioDevice::Close();
    return exitCode;
}

}  // namespace

int RunPlayer(const std::vector<std::string>& args, const std::string& executablePath,
              const SceneRegistration& registerScenes) {
    // The builders read the application's options, worked out before the first one runs.
    AppOptions options;
    SceneRegistry scenes;
    registerScenes(scenes, options);
    AppCommandLine commandLine(scenes);
    if (int status = ReadCommandLine(commandLine, args); status != GO_ON) return status;
    LaunchConfigResult resolved = ResolveLaunchConfig(commandLine.Launch(), ReadEnvironment(executablePath));
    if (!resolved.Ok()) return BadOptions(resolved.error, commandLine);
    const LaunchConfig& config = resolved.config;
    options = ResolveAppOptions(commandLine.Options(), config);

    const SceneRegistry::Builder* builder = scenes.Find(config.scene);
    if (!builder) return BadOptions("the " + config.scene + " scene is not built yet", commandLine);
    std::vector<ScriptCommand> script;
    if (int status = ReadScript(config, commandLine, script); status != GO_ON) return status;
    bool runScript = config.scriptPath.has_value() || config.builtInTour;

    std::error_code ec;
    fs::create_directories(config.dataDir, ec);
    if (!fs::is_directory(config.dataDir))
        return BadOptions("cannot make the data folder " + config.dataDir, commandLine);
    if (!InstallLog(config)) return BadOptions("cannot write the log file " + *config.logPath, commandLine);

    std::string reason;
    int exitCode = PlayInSdlSession({config, options, *builder, runScript ? &script : nullptr}, commandLine, reason);
    Log::RemoveAllSinks();
    if (!reason.empty()) std::fprintf(stderr, "%s\n", reason.c_str());
    return exitCode;
}

}  // namespace App
