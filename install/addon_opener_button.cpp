/*
 * Connects the object's button to a handler that passes the stored file path to AddonOpener.
 */
#include "install/addon_opener_button.h"

#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/ui/button.h"
#include "install/addon_opener.h"

void AddonOpenerButton::Awake() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) button = &GetGameObject().AddComponent<Engine::Button>();
    button->OnClick().Connect(*this, [this] { Open(); });
}

void AddonOpenerButton::Open() {
    const std::string& path = CurrentAddonPathToFileContainer::PathToFile();
    // OpenAddon would return Deleted for an empty path, the same as for a file that has gone;
    // throwing first keeps the two apart.
    if (path.empty()) throw Engine::NullReferenceException(path);
    AddonOpener::OpenAddon(path);
}
