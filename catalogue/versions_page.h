#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Engine {
class GameObject;
}

// The supported game versions of the current add-on, or a fixed label when
// the add-on fits every version (its versions text is empty), or a text
// saying that they are unknown when the catalogue's value was unreadable.
class VersionsPage : public Engine::Component {
public:
    static constexpr const char* TABLE = "CatalogueTable";
    static constexpr const char* VERSIONS_UNKNOWN = "VersionsUnknown";

    VersionsPage(Engine::Handle<Engine::Text> versionsText = {},
                 Engine::Handle<Engine::GameObject> forAllVersionsText = {});

    std::string TypeName() const override { return "VersionsPage"; }

protected:
    // Throws NullReferenceException when no add-on has been chosen (the page is
    // reached only from the add-on page, where one always is).
    void Awake() override;

private:
    Engine::Handle<Engine::Text> _versionsText;
    Engine::Handle<Engine::GameObject> _forAllVersionsText;
};
