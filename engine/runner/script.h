#pragma once

#include <string>
#include <vector>

#include "engine/core/input.h"

namespace Engine {

// One line of a run script. Which fields are used depends on the kind:
// `count` for frames; `seconds` for wait, await and drag; `name` for the
// object of await and tap, the key, the axis, the screenshot and the dump
// file; `text` for type; `x1 y1 x2 y2` for tap, press and drag points
// (pixels from the top-left corner); `value` for axis.
struct ScriptCommand {
    enum class Kind {
        Frames, Wait, Await, TapName, TapPoint, Press, Release, Drag, Key, Type, Axis,
        Background, Foreground, Screenshot, Dump, Quit,
    };

    Kind kind = Kind::Frames;
    int line = 0;  // 1-based line in the script
    int count = 0;
    double seconds = 0;
    std::string name;
    std::string text;
    KeyCode key = KeyCode::None;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float value = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: reason" for the first bad line
    bool Ok() const { return error.empty(); }
};

// Default time limit of `await`, in seconds of real time.
constexpr double AWAIT_DEFAULT_SECONDS = 10.0;

// Reads a whole script: one command a line, `#` at the start of a line or
// after a space starts a comment, blank lines are skipped. The first line
// that cannot be read stops the parse with its reason.
ScriptParseResult ParseScript(const std::string& source);

}  // namespace Engine
