/*
 * Carries out parsed script commands against a running world. Run takes them in order and Execute
 * does one, often by queuing input and then calling Frame, which has the host run a frame. Timed
 * commands count frames on a virtual clock and measure elapsed time on a real one. Errors travel
 * up as text, empty for success, and end the run with status 1, while a stop request between
 * commands or `quit` ends it with 0.
 */
#include "engine/runner/script_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/runner/object_dump.h"
#include "engine/runner/pause_queue.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace Engine {
namespace {

// Absorbs rounding. It is taken from a number of seconds in Wait and Await, but from a number of
// frames in FramesFor.
constexpr double TIME_TOLERANCE = 0.000001;

bool PathEndsWith(const std::string& path, const std::string& name) {
    if (path == name) return true;
    // The slash keeps matches to whole path parts: "Panel/Ok" matches "Root/Panel/Ok" but not
    // "Root/BigPanel/Ok".
    std::string suffix = "/" + name;
    return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Collect(GameObject& object, const std::string& name, bool byPath, std::vector<GameObject*>& out) {
    if (object.IsDestroyQueued()) return;
    if (object.Name() == name || (byPath && PathEndsWith(object.Path(), name))) out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), name, byPath, out);
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::string LinePrefix(const ScriptCommand& c) { return "script: line " + std::to_string(c.line) + ": "; }

}  // namespace

std::vector<GameObject*> FindObjectsByName(World& world, const std::string& name) {
    std::vector<GameObject*> found;
    // A name with a slash may match the end of a path as well as an object's own name; without
    // one, just the names are compared.
    bool byPath = name.find('/') != std::string::npos;
    for (GameObject* root : world.Roots()) Collect(*root, name, byPath, found);
    return found;
}

bool IsObjectShown(World& world, GameObject& object) {
    // An interface object is judged by whether its centre can be seen; other objects need only be
    // active.
    if (object.GetComponent<RectTransform>()) return UiTree::IsCentreVisible(world, object);
    return object.ActiveInHierarchy();
}

ScriptRunner::ScriptRunner(World& world, ScriptHost& host, std::string screenshotsDir)
    : _world(world), _host(host), _screenshotsDir(std::move(screenshotsDir)) {}

ScriptOutcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (_host.StopRequested()) break;
        bool quit = false;
        std::string error = Execute(command, quit);
        if (!error.empty()) return {1, error};
        if (quit) break;
    }
    return {0, ""};
}

void ScriptRunner::Frame() {
    _host.RunFrame();
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n && !_host.StopRequested(); ++i) Frame();
}

// Rounds part frames up: with a step of 0.1, 0.25 s is 2.5 steps and gives 3 frames. The tolerance
// stops a quotient such as 3.0000000001 from becoming 4, and 0 s gives 0 frames.
int ScriptRunner::FramesFor(double seconds) const {
    // A tiny step can make more frames than an int holds.
    double frames = std::ceil(seconds / _world.GetClock().Step() - TIME_TOLERANCE);
    return frames < 0 ? 0 : TruncateToInt(frames);
}

Vector2 ScriptRunner::ScreenPoint(float xFromLeft, float yFromTop) const {
    // Scripts count Y down from the top, the input up from the bottom: on a screen 2400 high, Y
    // 100 becomes 2300.
    return {xFromLeft, static_cast<float>(_world.GetScreen().height) - yFromTop};
}

std::string ScriptRunner::Execute(const ScriptCommand& c, bool& quit) {
    Input& input = _world.GetInput();
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Frames:
            Frames(c.count);
            break;
        case Kind::Wait:
            Wait(c.seconds);
            break;
        case Kind::Await:
            return Await(c);
        case Kind::TapName:
        case Kind::TapPoint:
            return Tap(c);
        case Kind::Press:
            // The position is queued before the button so that the press belongs to the new point.
            // No frame runs here; that is left to later commands.
            input.QueuePointerPosition(ScreenPoint(c.x1, c.y1));
            input.QueuePointer(true);
            break;
        case Kind::Release:
            input.QueuePointer(false);
            break;
        case Kind::Drag:
            Drag(c);
            break;
        case Kind::Key:
            input.QueueKey(c.key, true);
            Frame();
            input.QueueKey(c.key, false);
            Frame();
            break;
        case Kind::Type:
            input.QueueText(c.text);
            break;
        case Kind::Axis:
            input.SetAxis(c.name, c.value);
            break;
        case Kind::Background:
            // PauseQueue holds one request: `background` followed by `foreground` with no frame
            // between leaves just the second.
            _world.System<PauseQueue>().Request(true);
            break;
        case Kind::Foreground:
            _world.System<PauseQueue>().Request(false);
            break;
        case Kind::Screenshot: {
            std::filesystem::path path = std::filesystem::path(_screenshotsDir) / (c.name + ".png");
            std::error_code ec;
            // `parent_path` covers names with slashes, such as "menu/shop". `ec` keeps a failure
            // from throwing; SaveScreenshot then reports whether the picture was written.
            std::filesystem::create_directories(path.parent_path(), ec);
            std::string error;
            if (!_host.SaveScreenshot(path.string(), error))
                return LinePrefix(c) + "cannot write screenshot " + path.string() + ": " + error;
            break;
        }
        case Kind::Dump:
            if (!WriteWorldDump(_world, c.name)) return LinePrefix(c) + "cannot write dump " + c.name;
            break;
        case Kind::Quit:
            quit = true;
            break;
    }
    return "";
}

void ScriptRunner::Wait(double seconds) {
    Clock& clock = _world.GetClock();
    if (clock.IsVirtual()) {
        Frames(FramesFor(seconds));
        return;
    }
    double start = clock.RealTime();
    while (clock.RealTime() - start < seconds - TIME_TOLERANCE && !_host.StopRequested()) Frame();
}

std::string ScriptRunner::Await(const ScriptCommand& c) {
    Clock& clock = _world.GetClock();
    double start = clock.RealTime();
    int64_t startFrame = clock.FrameCount();
    while (!_host.StopRequested()) {
        // The search comes before any frame, so an object already shown costs none and a limit of
        // 0 still checks once. It is repeated each round because a frame can create or remove
        // objects.
        for (GameObject* object : FindObjectsByName(_world, c.name))
            if (IsObjectShown(_world, *object)) return "";
        // On the virtual clock the limit is a frame count, so that frame 0
        // (real time 0 like the time before it) is not lost.
        bool timedOut = clock.IsVirtual() ? clock.FrameCount() - startFrame >= FramesFor(c.seconds)
                                          : clock.RealTime() - start >= c.seconds - TIME_TOLERANCE;
        if (timedOut)
            return LinePrefix(c) + "timed out after " + SecondsText(c.seconds) + " s waiting for " + c.name;
        Frame();
    }
    return "";
}

std::string ScriptRunner::Tap(const ScriptCommand& c) {
    Vector2 point;
    if (c.kind == ScriptCommand::Kind::TapPoint) {
        point = ScreenPoint(c.x1, c.y1);
    } else {
        std::vector<GameObject*> shown;
        // Objects without a RectTransform are left out, though `await` accepts them. When several
        // share the name, TopmostOf chooses among those whose centre is visible.
        for (GameObject* object : FindObjectsByName(_world, c.name))
            if (object->GetComponent<RectTransform>() && UiTree::IsCentreVisible(_world, *object)) shown.push_back(object);
        GameObject* target = UiTree::TopmostOf(_world, shown);
        if (!target) return LinePrefix(c) + "nothing to tap called " + c.name;
        UiTree::IsCentreVisible(_world, *target, &point);
    }
    Input& input = _world.GetInput();
    input.QueuePointerPosition(point);
    input.QueuePointer(true);
    Frame();
    input.QueuePointer(false);
    Frame();
    return "";
}

void ScriptRunner::Drag(const ScriptCommand& c) {
    Input& input = _world.GetInput();
    Vector2 from = ScreenPoint(c.x1, c.y1), to = ScreenPoint(c.x2, c.y2);
    // A slow frame can take `t` past 1; the clamp keeps the pointer at the end point.
    auto at = [&](double t) { return from + (to - from) * static_cast<float>(t < 1 ? t : 1); };
    input.QueuePointerPosition(from);
    input.QueuePointer(true);
    Clock& clock = _world.GetClock();
    if (clock.IsVirtual()) {
        int steps = FramesFor(c.seconds);
        if (steps == 0) {
            // Press and release in one frame, at the end point.
            input.QueuePointerPosition(to);
            input.QueuePointer(false);
            Frame();
            return;
        }
        // The press has a frame of its own at the start point before any movement. Half a second
        // at a step of 1/60 makes 30 steps, so 31 frames in all.
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.QueuePointerPosition(at(static_cast<double>(i) / steps));
            // The release shares the frame of the last move, where `i / steps` is 1, so the drag
            // ends at `to`.
            if (i == steps) input.QueuePointer(false);
            Frame();
        }
        return;
    }
    Frame();
    double start = clock.RealTime();
    while (!_host.StopRequested()) {
        // Zero seconds counts as finished, which avoids dividing by zero: one more frame then
        // moves to the end and releases.
        double t = c.seconds > 0 ? (clock.RealTime() - start) / c.seconds : 1;
        input.QueuePointerPosition(at(t));
        if (t >= 1) {
            input.QueuePointer(false);
            Frame();
            return;
        }
        Frame();
    }
}

}  // namespace Engine
