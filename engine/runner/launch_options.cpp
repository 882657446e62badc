/*
 * Registers the runner's options and turns their text into typed values. AddLaunchOptions ties
 * flags and plain text to their fields directly, while values with a required form go through a
 * Read function, which returns an empty string once it has stored the value, or else a message
 * that quotes the bad text, leaving the option as it was. The number parsers accept a text only
 * when all of it is used up, so trailing characters count as errors.
 */
#include "engine/runner/launch_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/runner/command_line.h"
#include "engine/runner/scene_registry.h"

namespace Engine {
namespace {

// `from_chars` takes no leading space or plus sign and reports overflow through `ec`; the test on
// `ptr` refuses "12px", where parsing stops after 12.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // `strtod` also reads "inf" and "nan" and returns infinity on overflow; `isfinite` refuses all
    // three.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // `getline` yields no empty part after a final separator. Adding it makes "1,2,3,4," five
    // parts, so ReadSafeArea refuses it instead of taking the first four.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

std::string ReadSeed(const std::string& value, LaunchOptions& o) {
    long long seed = 0;
    if (!ParseInt(value, seed) || seed < 0) return "--seed needs a whole number of 0 or more, not '" + value + "'";
    o.seed = static_cast<uint64_t>(seed);
    return "";
}

std::string ReadFixedDt(const std::string& value, LaunchOptions& o) {
    double dt = 0;
    if (!ParseDouble(value, dt) || dt <= 0 || dt > 10)
        return "--fixed-dt needs seconds above 0 and at most 10, not '" + value + "'";
    o.fixedDt = dt;
    return "";
}

std::string ReadSize(const std::string& value, LaunchOptions& o) {
    auto parts = Split(value, 'x');
    long long w = 0, h = 0;
    // The count of parts is tested first because the later tests index them. The upper limit also
    // keeps the casts to int in range.
    if (parts.size() != 2 || !ParseInt(parts[0], w) || !ParseInt(parts[1], h) || w <= 0 || h <= 0 ||
        w > MAX_SCREEN_SIDE || h > MAX_SCREEN_SIDE)
        return "--size needs WxH with sides from 1 to " + std::to_string(MAX_SCREEN_SIDE) + ", not '" + value + "'";
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return "";
}

std::string ReadSafeArea(const std::string& value, LaunchOptions& o) {
    auto parts = Split(value, ',');
    double v[4];
    bool ok = parts.size() == 4;
    for (size_t k = 0; ok && k < 4; ++k) ok = ParseDouble(parts[k], v[k]);
    // Checked as the floats the screen keeps: a tiny size must not round to 0, a huge one to infinity.
    float f[4] = {0, 0, 0, 0};
    for (size_t k = 0; ok && k < 4; ++k) {
        // Comparing as a double first keeps the cast in range. A width of 1e-50 passes here but
        // becomes 0 as a float, which is why the size tests below use `f`.
        ok = std::fabs(v[k]) <= std::numeric_limits<float>::max();
        if (ok) f[k] = static_cast<float>(v[k]);
    }
    // `!ok` comes first: when a part failed to parse, later slots of `v` were not set.
    if (!ok || v[0] < 0 || v[1] < 0 || f[2] <= 0 || f[3] <= 0)
        return "--safe-area needs X,Y,W,H with a positive size, not '" + value + "'";
    o.safeArea = Rect{f[0], f[1], f[2], f[3]};
    return "";
}

// "catalogue (default), arena, or demo (the engine's demonstration)".
std::string SceneHelp(const SceneRegistry& scenes) {
    std::vector<std::string> shown;
    for (const auto& entry : scenes.Entries()) {
        std::string name = entry.name;
        // `shown` is empty just for the first entry, the one AddLaunchOptions takes as the
        // default.
        if (shown.empty()) name += " (default)";
        if (!entry.note.empty()) name += " (" + entry.note + ")";
        shown.push_back(name);
    }
    return JoinAlternatives(shown, ListStyle::SerialComma);
}

std::string ReadScene(const std::string& value, LaunchOptions& o, const SceneRegistry& scenes) {
    if (!scenes.Find(value)) {
        std::vector<std::string> names;
        for (const auto& entry : scenes.Entries()) names.push_back(entry.name);
        return "unknown scene '" + value + "' (" + JoinAlternatives(names) + ")";
    }
    o.scene = value;
    return "";
}

}  // namespace

void AddLaunchOptions(CommandLine& commandLine, LaunchOptions& o, const SceneRegistry& scenes) {
    // Set before parsing so that `--scene` can replace it. The scenes must be registered by now:
    // this default and the help text are read from the registry here, whereas ReadScene looks a
    // name up when its callback runs.
    if (!scenes.Entries().empty()) o.scene = scenes.Entries().front().name;
    // The returned callback holds `read` by value and refers to the caller's `o`, so it stays
    // usable after this local lambda is gone.
    auto reader = [&o](std::string (*read)(const std::string&, LaunchOptions&)) {
        return [&o, read](const std::string& value) { return read(value, o); };
    };
    commandLine.AddFlag("--headless", "no window: offscreen drawing, dummy audio", [&o] { o.headless = true; });
    commandLine.AddFlag("--help", "", [&o] { o.help = true; });
    commandLine.AddFlag("-h", "", [&o] { o.help = true; });
    commandLine.AddText("--script", "FILE", "run the commands of FILE, then quit", o.scriptPath);
    commandLine.AddValue("--scene", "NAME", SceneHelp(scenes),
                         [&o, &scenes](const std::string& value) { return ReadScene(value, o, scenes); });
    commandLine.AddText("--screenshots", "DIR", "where screenshots go (default ./screenshots)", o.screenshotsDir);
    commandLine.AddText("--log", "FILE", "the debug log as JSON lines", o.logPath);
    commandLine.AddText("--data-dir", "DIR", "the persistent data folder", o.dataDir);
    commandLine.AddText("--assets", "DIR", "the assets folder", o.assetsDir);
    commandLine.AddText("--app-id", "ID", "the application identifier", o.appId);
    commandLine.AddValue("--seed", "N", "seed of every random draw", reader(ReadSeed));
    commandLine.AddValue("--fixed-dt", "S", "virtual clock with frames of S seconds", reader(ReadFixedDt));
    commandLine.AddValue("--size", "WxH", "screen size in pixels", reader(ReadSize));
    commandLine.AddValue("--safe-area", "X,Y,W,H", "safe area in pixels, origin bottom-left", reader(ReadSafeArea));
}

}  // namespace Engine
