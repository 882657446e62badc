#pragma once

#include <string>

#include "app/templates/template_kit.h"

// Pieces of the install pages and the confirm window, on top of the shared
// kit; their texts come from the install table.
namespace Templates {

inline constexpr const char* INSTALL_TABLE = "InstallTable";

// A label whose text is an entry of the install table.
Engine::Text& AddInstallLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                              int fontSize, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                              Engine::Color color = Theme::TEXT_PRIMARY);
// A filled button labelled from the install table.
Engine::Button& AddInstallButton(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                 Engine::Color color);

}  // namespace Templates
