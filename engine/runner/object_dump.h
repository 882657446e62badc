#pragma once

#include <string>

namespace Engine {

class World;

// The live object tree as JSON (one line):
// {"frame", "time", "gameTime", "timeScale", "objects": [...]}, every live
// object depth first with name, path, active, visible, rect (screen pixels
// from the top-left corner) or position, and its components with the state
// the engine knows and the fields that ComponentDumpers add.
std::string DumpWorld(World& world);

// Writes DumpWorld to a file; false when it cannot be written.
bool WriteWorldDump(World& world, const std::string& path);

}  // namespace Engine
