#include "engine/runner/launch_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "engine/io/app_paths.h"

namespace Engine {
namespace {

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
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

LaunchParseResult ParseCommandLine(const std::vector<std::string>& args) {
    LaunchParseResult result;
    LaunchOptions& o = result.options;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };

    static const std::vector<std::string> VALUE_OPTIONS{
        "--script", "--scene", "--screenshots", "--log", "--analytics", "--data-dir", "--assets",
        "--ads-sandbox", "--app-id", "--seed", "--fixed-dt", "--game-handler", "--size", "--safe-area", "--locale",
        "--package-url"};

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--headless") {
            o.headless = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            o.help = true;
            continue;
        }
        if (!Contains(VALUE_OPTIONS, option)) return fail("unknown option '" + option + "'");
        if (i + 1 >= args.size()) return fail("option " + option + " needs a value");
        const std::string& value = args[++i];
        if (value.empty()) return fail("option " + option + " needs a value");

        if (option == "--script") {
            o.scriptPath = value;
        } else if (option == "--scene") {
            if (!Contains(SCENE_NAMES, value)) return fail("unknown scene '" + value + "' (catalogue, arena or demo)");
            o.scene = value;
        } else if (option == "--screenshots") {
            o.screenshotsDir = value;
        } else if (option == "--log") {
            o.logPath = value;
        } else if (option == "--analytics") {
            o.analyticsPath = value;
        } else if (option == "--data-dir") {
            o.dataDir = value;
        } else if (option == "--assets") {
            o.assetsDir = value;
        } else if (option == "--ads-sandbox") {
            o.adsSandboxPath = value;
        } else if (option == "--app-id") {
            o.appId = value;
        } else if (option == "--game-handler") {
            o.gameHandler = value;
        } else if (option == "--seed") {
            long long seed = 0;
            if (!ParseInt(value, seed) || seed < 0) return fail("--seed needs a whole number of 0 or more, not '" + value + "'");
            o.seed = static_cast<uint64_t>(seed);
        } else if (option == "--fixed-dt") {
            double dt = 0;
            if (!ParseDouble(value, dt) || dt <= 0 || dt > 10)
                return fail("--fixed-dt needs seconds above 0 and at most 10, not '" + value + "'");
            o.fixedDt = dt;
        } else if (option == "--size") {
            auto parts = Split(value, 'x');
            long long w = 0, h = 0;
            if (parts.size() != 2 || !ParseInt(parts[0], w) || !ParseInt(parts[1], h) || w <= 0 || h <= 0 ||
                w > MAX_SCREEN_SIDE || h > MAX_SCREEN_SIDE)
                return fail("--size needs WxH with sides from 1 to " + std::to_string(MAX_SCREEN_SIDE) + ", not '" +
                            value + "'");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (option == "--safe-area") {
            auto parts = Split(value, ',');
            double v[4];
            bool ok = parts.size() == 4;
            for (size_t k = 0; ok && k < 4; ++k) ok = ParseDouble(parts[k], v[k]);
            // Checked as the floats the screen keeps: a tiny size must not round to 0, a huge one to infinity.
            float f[4] = {0, 0, 0, 0};
            for (size_t k = 0; ok && k < 4; ++k) {
                ok = std::fabs(v[k]) <= std::numeric_limits<float>::max();
                if (ok) f[k] = static_cast<float>(v[k]);
            }
            if (!ok || v[0] < 0 || v[1] < 0 || f[2] <= 0 || f[3] <= 0)
                return fail("--safe-area needs X,Y,W,H with a positive size, not '" + value + "'");
            o.safeArea = Rect{f[0], f[1], f[2], f[3]};
        } else if (option == "--locale") {
            if (!Contains(LOCALE_CODES, value)) return fail("unknown locale '" + value + "' (en or ru)");
            o.locale = value;
        } else if (option == "--package-url") {
            if (!IsWebFolderAddress(value))
                return fail("--package-url needs an http or https address without a query, not '" + value + "'");
            o.packageUrl = value;
        }
    }
    return result;
}

std::string LaunchUsage() {
    return "usage: addon-catalogue [options]\n"
           "  --headless               no window: offscreen drawing, dummy audio\n"
           "  --script FILE            run the commands of FILE, then quit\n"
           "  --scene NAME             catalogue (default), arena, or demo (the engine's demonstration)\n"
           "  --screenshots DIR        where screenshots go (default ./screenshots)\n"
           "  --log FILE               the debug log as JSON lines\n"
           "  --analytics FILE         the analytics records as JSON lines\n"
           "  --data-dir DIR           the persistent data folder\n"
           "  --assets DIR             the assets folder\n"
           "  --ads-sandbox FILE       how the sandbox ad networks behave\n"
           "  --app-id ID              the application identifier\n"
           "  --seed N                 seed of every random draw\n"
           "  --fixed-dt S             virtual clock with frames of S seconds\n"
           "  --game-handler PROGRAM   program that opens a handed-off file, or none\n"
           "  --size WxH               screen size in pixels\n"
           "  --safe-area X,Y,W,H      safe area in pixels, origin bottom-left\n"
           "  --locale CODE            en or ru\n"
           "  --package-url URL        read add-on files from this http or https address\n";
}

}  // namespace Engine
