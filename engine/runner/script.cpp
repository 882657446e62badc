/*
 * Turns script text into a list of commands, line by line. ParseScript strips the comment, splits
 * the line into a verb, its words and the rest, and lets ParserOf pick the function that checks
 * the arguments and fills a fresh ScriptCommand. Those functions share one convention: an empty
 * string means success, other text is the reason, to which ParseScript adds the line number.
 * Nothing is run or looked up in the world here, so a wrong object name shows up when the script
 * runs.
 */
#include "engine/runner/script.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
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
    // A '#' inside a word is kept: "tap Item#2" stays whole, while "tap Item #2" loses its "#2".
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
    // The whole text must be used, so "5s" is refused, but a form such as "1e3" passes and makes
    // `frames 1e3` mean 1000.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// A number that stays finite as a float (points and axis values are floats).
bool FloatNumber(const std::string& text, float& out) {
    double v = 0;
    // Checked before the cast, since converting a double beyond float's range is undefined.
    if (!Number(text, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool Points(const std::vector<std::string>& words, size_t first, size_t n, float* out) {
    // Callers check first that `words` holds `first + n` entries. On failure the numbers read so
    // far stay in `out`.
    for (size_t i = 0; i < n; ++i)
        if (!FloatNumber(words[first + i], out[i])) return false;
    return true;
}

// One line of a script, split up for the verb's parser.
struct ScriptLine {
    std::string raw;                 // as written, without its line end
    std::vector<std::string> words;  // words[0] is the verb
    std::string rest;                // everything after the verb, trimmed (names and typed text may hold spaces)

    // `words` must not be empty, or the size minus one would wrap; ParseScript skips lines without
    // words.
    bool ArgCount(size_t min, size_t max) const { return words.size() - 1 >= min && words.size() - 1 <= max; }
};

// A verb's parser fills the command from the line, or returns why it cannot.
using VerbParser = std::string (*)(const ScriptLine& line, ScriptCommand& c);

std::string ParseFrames(const ScriptLine& line, ScriptCommand& c) {
    double n = 0;
    // The argument count is tested first because `words[1]` may not exist. Comparing with `floor`
    // refuses 2.5, and the limit of 1e7 keeps the cast to int in range.
    if (!line.ArgCount(1, 1) || !Number(line.words[1], n) || n < 0 || n != std::floor(n) || n > 1e7)
        return "frames needs a whole number of frames";
    c.kind = ScriptCommand::Kind::Frames;
    c.count = static_cast<int>(n);
    return "";
}

std::string ParseWait(const ScriptLine& line, ScriptCommand& c) {
    if (!line.ArgCount(1, 1) || !Number(line.words[1], c.seconds) || c.seconds < 0 || c.seconds > 1e5)
        return "wait needs seconds of 0 or more";
    c.kind = ScriptCommand::Kind::Wait;
    return "";
}

std::string ParseAwait(const ScriptLine& line, ScriptCommand& c) {
    if (!line.ArgCount(1, 2)) return "await needs an object name and optional seconds";
    c.kind = ScriptCommand::Kind::Await;
    // The name is a single word because the next one is the time limit; names with spaces work for
    // `tap`, which takes the whole rest of the line.
    c.name = line.words[1];
    c.seconds = AWAIT_DEFAULT_SECONDS;
    if (line.words.size() == 3 && (!Number(line.words[2], c.seconds) || c.seconds < 0 || c.seconds > 1e5))
        return "await needs seconds of 0 or more";
    return "";
}

std::string ParseTap(const ScriptLine& line, ScriptCommand& c) {
    // Two numbers are tried as a point first: "tap 10 20" is a point, "tap Play Button" a name.
    // With "tap 5 Stars", `x1` is already 5 when the second number fails, which does not matter as
    // TapName goes by `name`.
    if (line.words.size() == 3 && Points(line.words, 1, 2, &c.x1)) {
        c.kind = ScriptCommand::Kind::TapPoint;
        return "";
    }
    if (line.rest.empty()) return "tap needs an object name or a point X Y";
    c.kind = ScriptCommand::Kind::TapName;
    c.name = line.rest;
    return "";
}

std::string ParsePress(const ScriptLine& line, ScriptCommand& c) {
    if (!line.ArgCount(2, 2) || !Points(line.words, 1, 2, &c.x1)) return "press needs a point X Y";
    c.kind = ScriptCommand::Kind::Press;
    return "";
}

std::string ParseRelease(const ScriptLine& line, ScriptCommand& c) {
    if (!line.ArgCount(0, 0)) return "release takes no arguments";
    c.kind = ScriptCommand::Kind::Release;
    return "";
}

std::string ParseDrag(const ScriptLine& line, ScriptCommand& c) {
    // The points are floats; the seconds stay a double like those of
    // `wait`, so that both count the same frames for the same text.
    float v[4];
    if (!line.ArgCount(5, 5) || !Points(line.words, 1, 4, v) || !Number(line.words[5], c.seconds) || c.seconds < 0 ||
        c.seconds > 1e5)
        return "drag needs X1 Y1 X2 Y2 and seconds";
    c.kind = ScriptCommand::Kind::Drag;
    c.x1 = v[0];
    c.y1 = v[1];
    c.x2 = v[2];
    c.y2 = v[3];
    return "";
}

std::string ParseKey(const ScriptLine& line, ScriptCommand& c) {
    if (!line.ArgCount(1, 1)) return "key needs a key name";
    c.kind = ScriptCommand::Kind::Key;
    c.name = line.words[1];
    c.key = KeyCodeFromName(line.words[1]);
    if (c.key == KeyCode::None) return "unknown key '" + line.words[1] + "'";
    return "";
}

std::string ParseType(const ScriptLine& line, ScriptCommand& c) {
    if (line.rest.empty()) return "type needs text";
    c.kind = ScriptCommand::Kind::Type;
    // The text as written after "type ", inner and trailing spaces kept.
    size_t start = line.raw.find("type") + 4;
    // `find` hits the verb itself, as nothing but white space comes before it. One separator is
    // dropped and further ones are typed: with two spaces before "hi", the text starts with a
    // space.
    if (start < line.raw.size() && (line.raw[start] == ' ' || line.raw[start] == '\t')) ++start;
    c.text = line.raw.substr(start);
    return "";
}

std::string ParseAxis(const ScriptLine& line, ScriptCommand& c) {
    if (!line.ArgCount(2, 2) || !FloatNumber(line.words[2], c.value)) return "axis needs a name and a value";
    c.kind = ScriptCommand::Kind::Axis;
    c.name = line.words[1];
    return "";
}

// background, foreground and quit.
std::string ParseBareVerb(const ScriptLine& line, ScriptCommand& c) {
    const std::string& verb = line.words[0];
    if (!line.ArgCount(0, 0)) return verb + " takes no arguments";
    // The last branch takes any verb not named here, so a new bare verb in ParserOf needs its own
    // case or it would quit the run.
    c.kind = verb == "background"   ? ScriptCommand::Kind::Background
             : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                    : ScriptCommand::Kind::Quit;
    return "";
}

std::string ParseScreenshot(const ScriptLine& line, ScriptCommand& c) {
    if (line.rest.empty()) return "screenshot needs a name";
    c.kind = ScriptCommand::Kind::Screenshot;
    c.name = line.rest;
    // The picture stays inside the screenshots folder.
    if (c.name.front() == '/' || c.name.find("..") != std::string::npos || c.name.find('\\') != std::string::npos)
        return "screenshot name '" + c.name + "' must stay inside the screenshots folder";
    return "";
}

std::string ParseDump(const ScriptLine& line, ScriptCommand& c) {
    if (line.rest.empty()) return "dump needs a name";
    c.kind = ScriptCommand::Kind::Dump;
    c.name = line.rest;
    return "";
}

VerbParser ParserOf(const std::string& verb) {
    // Built once, on the first call. Verbs must match exactly, including case; the null result for
    // others becomes "unknown command" in ParseScript.
    static const std::map<std::string, VerbParser> PARSERS{
        {"frames", ParseFrames}, {"wait", ParseWait}, {"await", ParseAwait},
        {"tap", ParseTap}, {"press", ParsePress}, {"release", ParseRelease}, {"drag", ParseDrag},
        {"key", ParseKey}, {"type", ParseType}, {"axis", ParseAxis},
        {"background", ParseBareVerb}, {"foreground", ParseBareVerb}, {"quit", ParseBareVerb},
        {"screenshot", ParseScreenshot}, {"dump", ParseDump}};
    auto found = PARSERS.find(verb);
    return found == PARSERS.end() ? nullptr : found->second;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& source) {
    ScriptParseResult result;
    std::istringstream in(source);
    ScriptLine line;
    int lineNumber = 0;
    while (std::getline(in, line.raw)) {
        ++lineNumber;
        // With Windows line ends the carriage return would otherwise end up in the text of `type`,
        // which is taken from `raw`.
        if (!line.raw.empty() && line.raw.back() == '\r') line.raw.pop_back();
        std::string text = Trim(StripComment(line.raw));
        line.words = Words(text);
        // Blank, a comment, or only other white space (form feed, vertical tab).
        if (line.words.empty()) continue;
        const std::string& verb = line.words[0];
        line.rest = Trim(text.substr(verb.size()));

        // A fresh command per line keeps fields from an earlier line out; the ScriptLine, by
        // contrast, is reused and has its parts replaced.
        ScriptCommand c;
        c.line = lineNumber;
        VerbParser parse = ParserOf(verb);
        std::string error = parse ? parse(line, c) : "unknown command '" + verb + "'";
        if (!error.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            // Drops the good commands before the bad line, so a faulty script does not run
            // halfway.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace Engine
