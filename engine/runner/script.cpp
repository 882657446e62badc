#include "engine/runner/script.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace Engine {
namespace {

std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Drops a comment: '#' at the start or after whitespace.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// A number that stays finite as a float (points and axis values are floats).
bool FloatNumber(const std::string& text, float& out) {
    double v = 0;
    if (!Number(text, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool Points(const std::vector<std::string>& words, size_t first, size_t n, float* out) {
    for (size_t i = 0; i < n; ++i)
        if (!FloatNumber(words[first + i], out[i])) return false;
    return true;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& source) {
    ScriptParseResult result;
    std::istringstream in(source);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;

        auto words = Words(line);
        // Only other white space (form feed, vertical tab) on the line.
        if (words.empty()) continue;
        const std::string& verb = words[0];
        // Everything after the verb, as written (names and typed text may hold spaces).
        std::string rest = Trim(line.substr(verb.size()));
        ScriptCommand c;
        c.line = lineNumber;
        auto fail = [&](const std::string& reason) {
            result.error = "line " + std::to_string(lineNumber) + ": " + reason;
            result.commands.clear();
            return result;
        };
        auto argCount = [&](size_t min, size_t max) { return words.size() - 1 >= min && words.size() - 1 <= max; };

        if (verb == "frames") {
            double n = 0;
            if (!argCount(1, 1) || !Number(words[1], n) || n < 0 || n != std::floor(n) || n > 1e7)
                return fail("frames needs a whole number of frames");
            c.kind = ScriptCommand::Kind::Frames;
            c.count = static_cast<int>(n);
        } else if (verb == "wait") {
            if (!argCount(1, 1) || !Number(words[1], c.seconds) || c.seconds < 0 || c.seconds > 1e5)
                return fail("wait needs seconds of 0 or more");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "await") {
            if (!argCount(1, 2)) return fail("await needs an object name and optional seconds");
            c.kind = ScriptCommand::Kind::Await;
            c.name = words[1];
            c.seconds = AWAIT_DEFAULT_SECONDS;
            if (words.size() == 3 && (!Number(words[2], c.seconds) || c.seconds < 0 || c.seconds > 1e5))
                return fail("await needs seconds of 0 or more");
        } else if (verb == "tap") {
            if (words.size() == 3 && Points(words, 1, 2, &c.x1)) {
                c.kind = ScriptCommand::Kind::TapPoint;
            } else {
                if (rest.empty()) return fail("tap needs an object name or a point X Y");
                c.kind = ScriptCommand::Kind::TapName;
                c.name = rest;
            }
        } else if (verb == "press") {
            if (!argCount(2, 2) || !Points(words, 1, 2, &c.x1)) return fail("press needs a point X Y");
            c.kind = ScriptCommand::Kind::Press;
        } else if (verb == "release") {
            if (!argCount(0, 0)) return fail("release takes no arguments");
            c.kind = ScriptCommand::Kind::Release;
        } else if (verb == "drag") {
            // The points are floats; the seconds stay a double like those of
            // `wait`, so that both count the same frames for the same text.
            float v[4];
            if (!argCount(5, 5) || !Points(words, 1, 4, v) || !Number(words[5], c.seconds) || c.seconds < 0 ||
                c.seconds > 1e5)
                return fail("drag needs X1 Y1 X2 Y2 and seconds");
            c.kind = ScriptCommand::Kind::Drag;
            c.x1 = v[0];
            c.y1 = v[1];
            c.x2 = v[2];
            c.y2 = v[3];
        } else if (verb == "key") {
            if (!argCount(1, 1)) return fail("key needs a key name");
            c.kind = ScriptCommand::Kind::Key;
            c.name = words[1];
            c.key = KeyCodeFromName(words[1]);
            if (c.key == KeyCode::None) return fail("unknown key '" + words[1] + "'");
        } else if (verb == "type") {
            if (rest.empty()) return fail("type needs text");
            c.kind = ScriptCommand::Kind::Type;
            // The text as written after "type ", inner and trailing spaces kept.
            size_t start = raw.find("type") + 4;
            if (start < raw.size() && (raw[start] == ' ' || raw[start] == '\t')) ++start;
            c.text = raw.substr(start);
        } else if (verb == "axis") {
            if (!argCount(2, 2) || !FloatNumber(words[2], c.value)) return fail("axis needs a name and a value");
            c.kind = ScriptCommand::Kind::Axis;
            c.name = words[1];
        } else if (verb == "background" || verb == "foreground" || verb == "quit") {
            if (!argCount(0, 0)) return fail(verb + " takes no arguments");
            c.kind = verb == "background"   ? ScriptCommand::Kind::Background
                     : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                            : ScriptCommand::Kind::Quit;
        } else if (verb == "screenshot" || verb == "dump") {
            if (rest.empty()) return fail(verb + " needs a name");
            c.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Dump;
            c.name = rest;
            if (c.kind == ScriptCommand::Kind::Screenshot) {
                // The picture stays inside the screenshots folder.
                if (c.name.front() == '/' || c.name.find("..") != std::string::npos || c.name.find('\\') != std::string::npos)
                    return fail("screenshot name '" + c.name + "' must stay inside the screenshots folder");
            }
        } else {
            return fail("unknown command '" + verb + "'");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace Engine
