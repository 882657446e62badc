// The runner's script: any bytes as the script text. A script either reads
// with its first bad line named, or gives commands whose numbers the runner
// can use as they are: finite points, times of 0 or more, known keys, and
// screenshot names that stay inside the screenshots folder.

#include <cmath>

#include "engine/runner/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Kind = Engine::ScriptCommand::Kind;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto result = Engine::ParseScript(text);
    if (!result.Ok()) {
        Fuzz::Check(result.error.rfind("line ", 0) == 0, "an error without its line: " + result.error);
        Fuzz::Check(result.commands.empty(), "a failed parse kept commands");
        return 0;
    }
    int lastLine = 0;
    for (const auto& c : result.commands) {
        Fuzz::Check(c.line > lastLine, "commands out of line order");
        lastLine = c.line;
        Fuzz::Check(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2),
                    "a point that is not finite on line " + std::to_string(c.line));
        Fuzz::Check(std::isfinite(c.value), "an axis value that is not finite on line " + std::to_string(c.line));
        Fuzz::Check(std::isfinite(c.seconds) && c.seconds >= 0, "a bad time on line " + std::to_string(c.line));
        switch (c.kind) {
        case Kind::Frames:
            Fuzz::Check(c.count >= 0, "a negative frame count");
            break;
        case Kind::Key:
            Fuzz::Check(c.key != Engine::KeyCode::None, "a key command without a key");
            break;
        case Kind::Await:
        case Kind::TapName:
        case Kind::Dump:
        case Kind::Axis:
            Fuzz::Check(!c.name.empty(), "a command without its name");
            break;
        case Kind::Screenshot:
            Fuzz::Check(!c.name.empty() && c.name.front() != '/' && c.name.find("..") == std::string::npos,
                        "a screenshot name that leaves its folder: " + c.name);
            break;
        default:
            break;
        }
    }
    return 0;
}
