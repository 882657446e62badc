#pragma once

#include <string>

class AddonData;

namespace Engine {
class World;
}

// The name and description shown for an add-on, looked up once when a row or
// page is filled. A fetched entry's own texts take the place of the tables':
// its text for the selected locale, else for the first offered locale it
// has; without texts of its own, the "AddonDataTable" entry <Key>Name or
// <Key>Description.
class AddonTexts {
public:
    AddonTexts() = delete;

    static std::string Name(Engine::World& world, const AddonData& addon);
    static std::string Description(Engine::World& world, const AddonData& addon);
};
