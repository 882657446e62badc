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

}  // namespace

int RunPlayer(const std::vector<std::string>& args, const std::string& executablePath,
              const SceneRegistration& registerScenes) {
    // The builders read the application's options, worked out before the first one runs.
    AppOptions options;
    SceneRegistry scenes;
    registerScenes(scenes, options);
    AppCommandLine commandLine(scenes);
    auto badOptions = [&commandLine](const std::string& reason) { return BadOptions(reason, commandLine); };
    std::string refused = commandLine.Parse(args);
    if (!refused.empty()) return badOptions(refused);
    if (commandLine.Launch().help) {
        std::fputs(commandLine.Usage().c_str(), stdout);
        return 0;
    }

    LaunchEnvironment environment;
    environment.hasDisplay = !EnvOrEmpty("DISPLAY").empty() || !EnvOrEmpty("WAYLAND_DISPLAY").empty();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(executablePath, ec);
    environment.executableDir = exe.parent_path().string();
    environment.xdgDataHome = EnvOrEmpty("XDG_DATA_HOME");
    environment.home = EnvOrEmpty("HOME");
    environment.clockSeed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    LaunchConfigResult resolved = ResolveLaunchConfig(commandLine.Launch(), environment);
    if (!resolved.Ok()) return badOptions(resolved.error);
    const LaunchConfig& config = resolved.config;
    options = ResolveAppOptions(commandLine.Options(), config);

    const SceneRegistry::Builder* builder = scenes.Find(config.scene);
    if (!builder) return badOptions("the " + config.scene + " scene is not built yet");

    std::string scriptText = BuiltInTourScript(config.scene);
    if (config.scriptPath && !ReadText(*config.scriptPath, scriptText))
        return badOptions("cannot read the script " + *config.scriptPath);
    ScriptParseResult script = ParseScript(scriptText);
    if (!script.Ok()) {
        std::fprintf(stderr, "script: %s\n", script.error.c_str());
        return 1;
    }
    bool runScript = config.scriptPath.has_value() || config.builtInTour;

    fs::create_directories(config.dataDir, ec);
    if (!fs::is_directory(config.dataDir)) return badOptions("cannot make the data folder " + config.dataDir);

    Log::RemoveAllSinks();
    std::shared_ptr<LogSink> logSink;
    if (config.logPath) {
        auto file = std::make_shared<JsonLinesLogSink>(*config.logPath);
        if (!file->IsOpen()) return badOptions("cannot write the log file " + *config.logPath);
        logSink = file;
    } else {
        logSink = std::make_shared<StderrLogSink>();
    }
    Log::AddSink(logSink);
    Log::SetStamp(0, 0);

    int exitCode = 0;
    std::string reason;
    {
        SdlSession sdl(config.headless ? SdlSession::Mode::Headless : SdlSession::Mode::Window);
        if (!sdl.Ok()) {
            Log::RemoveAllSinks();
            return badOptions("cannot start SDL: " + sdl.Error());
        }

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
        world->Paths().assetsPath = config.assetsDir;
        world->Paths().identifier = config.appId;
        world->Random().SetSeed(config.seed);
        world->LoadPreferences();

        std::unique_ptr<WindowTarget> window;
        std::unique_ptr<OffscreenTarget> offscreen;
        if (config.headless) {
            offscreen = std::make_unique<OffscreenTarget>(config.assetsDir);
        } else {
            std::string error;
            window = WindowTarget::Create("Add-on Catalogue", config.width, config.height, config.assetsDir, error);
            if (!window) {
                Log::RemoveAllSinks();
                return badOptions(error + " (use --headless)");
            }
            SetOpenUrlBackend([](const std::string& address) {
                Log::Info("Open URL: " + address);
                if (SDL_OpenURL(address.c_str()) != 0) Log::Error(std::string("Cannot open the address: ") + SDL_GetError());
            });
        }
        AudioDevice::Open();

        PlayerHost host(*world, window.get(), offscreen.get());
        if (!BuildFirstScene(*world, *builder, config, reason)) {
            exitCode = 2;
        } else if (runScript) {
            ScriptOutcome outcome = ScriptRunner(*world, host, config.screenshotsDir).Run(script.commands);
            exitCode = outcome.exitCode;
            reason = outcome.reason;
        } else {
            while (!host.StopRequested()) host.RunFrame();
        }

        world.reset();
        window.reset();
        offscreen.reset();
        SetOpenUrlBackend({});
        AudioDevice::Close();
    }
    Log::RemoveAllSinks();
    logSink.reset();
    if (!reason.empty()) std::fprintf(stderr, "%s\n", reason.c_str());
    return exitCode;
}

}  // namespace App
