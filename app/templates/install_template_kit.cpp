#include "app/templates/install_template_kit.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/localized_text.h"

namespace Templates {

Engine::Text& AddInstallLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                              int fontSize, Engine::TextAnchor alignment, Engine::Color color) {
    Engine::Text& label = AddLabel(parent, name, "", fontSize, alignment, color);
    label.GetGameObject().AddComponent<LocalizedText>(key, INSTALL_TABLE);
    return label;
}

Engine::Button& AddInstallButton(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                 Engine::Color color) {
    Engine::Button& button = AddButton(parent, name, "", color);
    Engine::Text& label = AddInstallLabel(button.GetGameObject(), "Label", key, BUTTON_TEXT_SIZE);
    MakeCaption(label);
    Place(label.GetGameObject(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
    return button;
}

}  // namespace Templates
