#pragma once

#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace TestSupport {

// A world on the virtual clock (1/60 s frames) whose data folder is a fresh
// temporary folder, never the user's.
class TestWorld {
public:
    explicit TestWorld(double step = 1.0 / 60.0) {
        world.GetClock().SetVirtual(step);
        world.Paths().persistentDataFolder = (dataDir.Path() / "data").string();
        world.Paths().streamingAssetsPath = (dataDir.Path() / "package").string();
        world.Paths().assetsPath = (std::filesystem::path(ADDON_SOURCE_DIR) / "assets").string();
        std::filesystem::create_directories(world.Paths().persistentDataFolder);
        std::filesystem::create_directories(world.Paths().streamingAssetsPath);
        world.LoadPreferences();
    }

    TempDir dataDir;
    Engine::World world;
};

}  // namespace TestSupport
