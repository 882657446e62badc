#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/runner/script.h"

namespace Engine {

class GameObject;
class World;

// What a script needs from the program that runs it.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs one frame of the world (with window events and pacing, if any).
    virtual void RunFrame() = 0;
    // Draws the current frame and writes it as PNG; false with a reason on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // True once the user closed the window: the script stops like after `quit`.
    virtual bool StopRequested() const { return false; }
};

struct ScriptOutcome {
    int exitCode = 0;    // 0 ran to the end or quit, 1 a failed command
    std::string reason;  // "script: line N: ..." when exitCode is 1
};

// Runs script commands between frames with the frame counts the commands
// promise (tap 2, key 2, drag ceil(S/D) + 1 ...). Times come from the
// world's clock: with the virtual clock waits are frame counts, with the real
// clock they run until the real time has passed.
class ScriptRunner {
public:
    ScriptRunner(World& world, ScriptHost& host, std::string screenshotsDir);

    ScriptOutcome Run(const std::vector<ScriptCommand>& commands);

private:
    // An error message for the command, or empty when it ran.
    std::string Execute(const ScriptCommand& command, bool& quit);
    void Frame();
    void Frames(int n);
    // Frames for `seconds` on the virtual clock: ceil(S/D - 0.000001).
    int FramesFor(double seconds) const;
    Vector2 ScreenPoint(float xFromLeft, float yFromTop) const;
    std::string Tap(const ScriptCommand& command);
    std::string Await(const ScriptCommand& command);
    void Drag(const ScriptCommand& command);
    void Wait(double seconds);

    World& _world;
    ScriptHost& _host;
    std::string _screenshotsDir;
};

// Every live object called `name`, or whose path is `name` or ends in
// "/name", depth first.
std::vector<GameObject*> FindObjectsByName(World& world, const std::string& name);

// Whether an object counts as shown for `await`: an interface object must be
// drawn with its centre on screen and not clipped; other objects must be
// active in the hierarchy.
bool IsObjectShown(World& world, GameObject& object);

}  // namespace Engine
