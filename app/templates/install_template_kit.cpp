/*
 * Binds the shared kit's label and button builders to the install table, so callers pass only a
 * key and the layout, sound and caption rules stay in one place.
 */
#include "app/templates/install_template_kit.h"

namespace Templates {

Engine::Text& AddInstallLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                              int fontSize, Engine::TextAnchor alignment, Engine::Color color) {
    return AddLocalizedLabel(parent, name, key, fontSize, alignment, color, INSTALL_TABLE);
}

Engine::Button& AddInstallButton(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                 Engine::Color color) {
    return AddButton(parent, name, key, color, INSTALL_TABLE);
}

}  // namespace Templates
