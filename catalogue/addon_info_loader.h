#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace Engine {
class GameObject;
}

// Fills the add-on page from the current add-on when the page is created:
// its localised name and description and one gallery item per screenshot.
class AddonInfoLoader : public Engine::Component {
public:
    static constexpr const char* Name = "Name";
    static constexpr const char* Description = "Description";
    static constexpr const char* TABLE = "AddonDataTable";

    AddonInfoLoader(Engine::Handle<Engine::Text> nameText = {}, Engine::Handle<Engine::GameObject> screenshotsParent = {},
                    Engine::Handle<Engine::Text> decriptionText = {}, Engine::Prefab screenshotPrefab = {},
                    Engine::Handle<Engine::GameObject> screenshotsView = {});

    std::string TypeName() const override { return "AddonInfoLoader"; }

protected:
    // Throws NullReferenceException "Текущий мод не сохранился!" when no add-on
    // has been chosen; the page then stays unfilled.
    void Awake() override;

private:
    void Load();

    Engine::Handle<Engine::Text> _nameText;
    Engine::Handle<Engine::GameObject> _screenshotsParent;
    Engine::Handle<Engine::Text> _decriptionText;
    Engine::Prefab _screenshotPrefab;
    // The gallery's visible area, hidden when the add-on has no screenshots
    // (the next and previous buttons stay).
    Engine::Handle<Engine::GameObject> _screenshotsView;
};
