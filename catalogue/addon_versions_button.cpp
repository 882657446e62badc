/*
 * Reuses the object's button or adds one on waking, so the handler that opens the page has
 * something to connect to.
 */
#include "catalogue/addon_versions_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/page_opener.h"

void AddonVersionsButton::Awake() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) button = &GetGameObject().AddComponent<Engine::Button>();
    Connect(button, [this] { Opener().Open(Page::AddonSupportedVersions); });
}
