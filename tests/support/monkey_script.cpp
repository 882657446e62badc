/*
 * Writes random but repeatable user sessions as script text. ButtonsInDump turns a scene dump into
 * places to tap, AddTargets collects these over many dumps, and Generate strings random actions
 * together until a frame budget is spent, with dump commands in between. The random choices all
 * draw from _random, so adding, removing or reordering a draw changes everything generated after
 * it for the same seed. Each action also returns the frames it is reckoned to take, from which the
 * dump frames are added up.
 */
#include "tests/support/monkey_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

namespace TestSupport {
namespace {

// Buttons on what covers every page (creatives, the consent form, the share
// sheet) and the splash page's label: a session stuck behind one of them
// explores nothing, so they are tried more often than the rest.
const char* const OVERLAY_NAMES[] = {"CloseAdButton", "ConsentAgreeButton", "CloseShareSheetButton",
                                     "TapToContinueText"};
// The chance that a pick of a target tries the overlay names first.
constexpr double OVERLAY_SHARE = 0.25;
// Two sightings of a name closer than this on both axes count as one place.
constexpr float SAME_PLACE_PIXELS = 8;

// The first Button component decides, and one that does not say whether it is interactable counts
// as interactable.
bool HasInteractableButton(const nlohmann::json& object) {
    for (const auto& component : object.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "Button") return component.value("interactable", true);
    return false;
}

// Callers work out frames from this rounded text, not from the raw number, so that the count
// matches what the script says.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

}  // namespace

std::vector<MonkeyTarget> ButtonsInDump(const std::string& dumpText, float screenWidth, float screenHeight) {
    std::vector<MonkeyTarget> targets;
    // Text that does not parse yields an empty list instead of an exception.
    auto dump = nlohmann::json::parse(dumpText, nullptr, false);
    if (dump.is_discarded() || !dump.is_object() || !dump.contains("objects")) return targets;
    for (const auto& object : dump["objects"]) {
        if (!object.value("visible", false) || !object.contains("rect")) continue;
        std::string name = object.value("name", "");
        // The splash label is let through by name, as it is tapped without having a Button.
        if (!HasInteractableButton(object) && name != "TapToContinueText") continue;
        const auto& rect = object["rect"];
        if (!rect.is_array() || rect.size() != 4) continue;
        // The rect is read as left, top or bottom edge, width and height: [100, 200, 80, 40] gives
        // half sizes 40 and 20 and the centre 140, 220.
        MonkeyTarget target{name, 0, 0, rect[2].get<float>() / 2, rect[3].get<float>() / 2};
        target.x = rect[0].get<float>() + target.halfWidth;
        target.y = rect[1].get<float>() + target.halfHeight;
        // A button whose centre is off the screen is dropped, even if part of it shows.
        if (target.x < 0 || target.y < 0 || target.x >= screenWidth || target.y >= screenHeight) continue;
        targets.push_back(std::move(target));
    }
    return targets;
}

MonkeyScript::MonkeyScript(uint64_t seed, int screenWidth, int screenHeight, double frameStep)
    : _random(seed), _width(screenWidth), _height(screenHeight), _frameStep(frameStep) {}

void MonkeyScript::AddTargets(const std::vector<MonkeyTarget>& targets) {
    // A name counts as seen once per call, however many objects share it: three buttons of one
    // name add one sighting.
    std::set<std::string> names;
    for (const MonkeyTarget& target : targets)
        if (names.insert(target.name).second) ++_sightings[target.name];
    for (const MonkeyTarget& target : targets) {
        // Creates the list for a new name. The first target then always goes in, so no name is
        // left with an empty list, which TargetPoint relies on when it draws a place.
        auto& known = _targets[target.name];
        bool seen = std::any_of(known.begin(), known.end(), [&](const MonkeyTarget& k) {
            return std::abs(k.x - target.x) < SAME_PLACE_PIXELS && std::abs(k.y - target.y) < SAME_PLACE_PIXELS;
        });
        if (!seen) known.push_back(target);
    }
}

size_t MonkeyScript::TargetCount() const {
    size_t n = 0;
    for (const auto& [name, places] : _targets) n += places.size();
    return n;
}

std::vector<std::string> MonkeyScript::TargetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, places] : _targets) names.push_back(name);
    return names;
}

// Rounds up to whole frames. The small subtraction absorbs floating-point error: at 1/60 s a
// frame, 0.05 s stays 3 frames even if the division lands just above 3, while 0.051 s gives 4.
int MonkeyScript::FramesFor(double seconds) const {
    double frames = std::ceil(seconds / _frameStep - 0.000001);
    return frames < 0 ? 0 : static_cast<int>(frames);
}

float MonkeyScript::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(_random);
}

int MonkeyScript::UniformInt(int low, int highIncluded) {
    return std::uniform_int_distribution<int>(low, highIncluded)(_random);
}

std::pair<int, int> MonkeyScript::AnyPoint() { return {UniformInt(0, _width - 1), UniformInt(0, _height - 1)}; }

// Draws a name first and then one of its places evenly. With no targets known it falls back to any
// point on the screen.
std::pair<int, int> MonkeyScript::TargetPoint() {
    if (_targets.empty()) return AnyPoint();
    const std::vector<MonkeyTarget>* places = nullptr;
    if (Uniform(0, 1) < OVERLAY_SHARE) {
        std::vector<const std::vector<MonkeyTarget>*> overlays;
        for (const char* name : OVERLAY_NAMES)
            if (auto it = _targets.find(name); it != _targets.end()) overlays.push_back(&it->second);
        // If none of the overlay names has been seen yet, places stays null and the weighted
        // choice below takes over.
        if (!overlays.empty()) places = overlays[UniformInt(0, static_cast<int>(overlays.size()) - 1)];
    }
    if (!places) {
        // Names by how rarely they were seen, however many places they
        // have: the buttons of pages deep in the tree are seen less often
        // than the menu's, and would hardly be tried otherwise.
        std::vector<double> weights;
        // A name seen 3 times weighs 1/2 and one seen 99 times 1/10, so the rarer is five times as
        // likely. Weights follow the iteration order of _targets, which lets the drawn index be
        // used to step to the name.
        for (const auto& [name, known] : _targets) weights.push_back(1 / std::sqrt(1.0 + _sightings[name]));
        auto it = _targets.begin();
        std::advance(it, std::discrete_distribution<int>(weights.begin(), weights.end())(_random));
        places = &it->second;
    }
    const MonkeyTarget& t = (*places)[UniformInt(0, static_cast<int>(places->size()) - 1)];
    // Anywhere in the middle part of the button, not only its centre.
    float x = t.x + Uniform(-0.6f, 0.6f) * t.halfWidth, y = t.y + Uniform(-0.6f, 0.6f) * t.halfHeight;
    // A button that reaches over the edge can give a point outside the screen, so the result is
    // clamped to valid pixels.
    return {std::clamp(static_cast<int>(x), 0, _width - 1), std::clamp(static_cast<int>(y), 0, _height - 1)};
}

// Appends one action to the script and returns its length in frames. Generate uses these numbers
// for its budget and for dumpFrames, so a changed command needs its count changed with it.
int MonkeyScript::AddAction(std::string& out) {
    auto point = [](std::pair<int, int> p) { return std::to_string(p.first) + " " + std::to_string(p.second); };
    auto wait = [&](double seconds) {
        std::string text = Seconds(seconds);
        out += "wait " + text + "\n";
        return FramesFor(std::stod(text));
    };
    // Weights of the actions, in the order of the cases below.
    static const std::vector<double> WEIGHTS{34, 14, 5, 14, 4, 7, 10, 4, 3, 2};
    // The weights add up to 97 and are scaled by the distribution, so a tap on a target comes up
    // about 35 times in 100. Index 9 goes to the default case.
    std::discrete_distribution<int> pick(WEIGHTS.begin(), WEIGHTS.end());
    switch (pick(_random)) {
        case 0:
            out += "tap " + point(TargetPoint()) + "\n";
            return 2;
        case 1:
            out += "tap " + point(AnyPoint()) + "\n";
            return 2;
        case 2: {
            // The same place twice in a row: a double tap, or a tap during
            // the slide that the first one started.
            std::string at = point(TargetPoint());
            // Two taps of two frames each; the optional wait between them adds its own.
            int frames = 4;
            out += "tap " + at + "\n";
            if (Uniform(0, 1) < 0.5) frames += wait(Uniform(0.02f, 0.4f));
            out += "tap " + at + "\n";
            return frames;
        }
        case 3:
            return wait(Uniform(0.05f, 2.5f));
        case 4:
            // Long enough for loads, the loading bar, the cool-down and copies.
            return wait(Uniform(4, 15));
        case 5:
            out += "key back\n";
            return 2;
        case 6: {
            // A scroll of the list or a swipe of the gallery, fast or slow.
            double seconds = Uniform(0.05f, 0.6f);
            std::string text = Seconds(seconds);
            std::pair<int, int> from = AnyPoint(), to = from;
            // Only one coordinate moves, so the drag is straight up, down or sideways. Clamping
            // shortens it near an edge.
            if (Uniform(0, 1) < 0.5)
                to.second = std::clamp(from.second + UniformInt(-1500, 1500), 0, _height - 1);
            else
                to.first = std::clamp(from.first + UniformInt(-900, 900), 0, _width - 1);
            out += "drag " + point(from) + " " + point(to) + " " + text + "\n";
            int steps = FramesFor(std::stod(text));
            // One frame more than the steps of the movement, and still one frame when the duration
            // rounds down to no steps.
            return steps == 0 ? 1 : steps + 1;
        }
        case 7: {
            out += "background\n";
            // The waits supply the whole frame count here; the background and foreground commands
            // add none.
            int frames = wait(Uniform(0.05f, 4));
            out += "foreground\n";
            return frames + wait(Uniform(0.02f, 1.5f));
        }
        case 8: {
            // A hold that may end somewhere else than it started.
            out += "press " + point(TargetPoint()) + "\n";
            int frames = wait(Uniform(0.02f, 1.5f));
            out += "release\n";
            return frames + wait(0.05);
        }
        default: {
            static const char* const KEYS[] = {"escape", "space", "q", "up", "down", "left", "right", "a"};
            // The upper bound must stay the last index of KEYS.
            out += std::string("key ") + KEYS[UniformInt(0, 7)] + "\n";
            return 2;
        }
    }
}

MonkeyScriptText MonkeyScript::Generate(double seconds, const std::string& dumpPrefix, double dumpEverySeconds,
                                        double quietSeconds) {
    MonkeyScriptText script;
    // At least one frame, so that nextDump moves forward even for a tiny or zero interval.
    const long long total = FramesFor(seconds), dumpEvery = std::max(1, FramesFor(dumpEverySeconds));
    long long nextDump = dumpEvery;
    while (script.frames < total) {
        script.frames += AddAction(script.text);
        // The due frame advances by one interval per dump. With an interval of 100, an action that
        // runs from frame 90 to 350 causes one dump at 350, and the next two actions each cause
        // another until the due frame reaches 400.
        if (script.frames >= nextDump) {
            // Numbered by the dumps made so far, so the first is the prefix followed by "0.json".
            script.dumps.push_back(dumpPrefix + std::to_string(script.dumps.size()) + ".json");
            script.dumpFrames.push_back(script.frames);
            script.text += "dump " + script.dumps.back() + "\n";
            nextDump += dumpEvery;
        }
    }
    // The closing wait lets things settle before the last dump. Its frames come on top of the
    // budget, which the last action may already have overrun.
    std::string quiet = Seconds(quietSeconds);
    script.text += "wait " + quiet + "\n";
    script.frames += FramesFor(std::stod(quiet));
    script.dumps.push_back(dumpPrefix + "end.json");
    script.dumpFrames.push_back(script.frames);
    script.text += "dump " + script.dumps.back() + "\n";
    return script;
}

}  // namespace TestSupport
