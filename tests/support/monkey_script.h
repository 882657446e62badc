#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace TestSupport {

// A place worth tapping: a button seen in a dump, centre and half size in
// pixels from the top-left corner.
struct MonkeyTarget {
    std::string name;
    float x = 0, y = 0;
    float halfWidth = 0, halfHeight = 0;
};

// The buttons a dump shows: visible objects with an interactable `Button`,
// and the splash page's "tap to continue" label, whose centre is on screen.
// A text that is not a dump gives none.
std::vector<MonkeyTarget> ButtonsInDump(const std::string& dumpText, float screenWidth, float screenHeight);

// One generated script and what it will do.
struct MonkeyScriptText {
    std::string text;
    std::vector<std::string> dumps;  // file names the script's `dump` lines write, in order
    std::vector<long long> dumpFrames;  // frames run before each of them
    long long frames = 0;            // frames the script runs on the virtual clock
};

// Writes random scripts for a headless run: taps at random points and on
// buttons seen in earlier dumps, drags, holds, back and other keys, trips to
// the background and waits, with a dump every so often so that the buttons
// of the pages it reaches can be tapped by the next script. The same seed
// and the same targets give the same scripts. Times are counted in frames of
// `frameStep` as the script runner counts them, so `frames` is exact.
class MonkeyScript {
public:
    explicit MonkeyScript(uint64_t seed, int screenWidth = 1080, int screenHeight = 2400,
                          double frameStep = 1.0 / 60);

    // Adds the targets of one dump that are not known yet (same name at
    // about the same place), and counts the names as seen once more.
    void AddTargets(const std::vector<MonkeyTarget>& targets);
    size_t TargetCount() const;
    std::vector<std::string> TargetNames() const;

    // Random commands for at least `seconds` of virtual time, a
    // `dump <dumpPrefix>N.json` every `dumpEverySeconds`, then a quiet
    // `wait` of `quietSeconds` (loads answer, creatives with a timer close,
    // copies end) and a last `dump <dumpPrefix>end.json`.
    MonkeyScriptText Generate(double seconds, const std::string& dumpPrefix, double dumpEverySeconds = 5,
                              double quietSeconds = 6);

private:
    int FramesFor(double seconds) const;
    float Uniform(float low, float high);
    int UniformInt(int low, int highIncluded);
    // A point on one of the known targets (or anywhere when none is known).
    std::pair<int, int> TargetPoint();
    std::pair<int, int> AnyPoint();
    // Appends one random action; answers the frames it runs.
    int AddAction(std::string& out);

    std::mt19937_64 _random;
    int _width, _height;
    double _frameStep;
    std::map<std::string, std::vector<MonkeyTarget>> _targets;
    std::map<std::string, int> _sightings;  // how many AddTargets calls (dumps) showed each name
};

}  // namespace TestSupport
