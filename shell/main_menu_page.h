/*
 * Holds handles to the menu's three buttons, which Awake connects to one page opening each.
 */
#pragma once

#include "shell/page_component.h"

// The main menu: add-ons, instructions and settings.
class MainMenuPage : public PageComponent {
public:
    // The null defaults make this the default constructor too, leaving the handles empty.
    MainMenuPage(Engine::Button* openAddonsButton = nullptr, Engine::Button* openInstructionsButton = nullptr,
                 Engine::Button* openSettingsButton = nullptr)
        : _openAddonsButton(openAddonsButton), _openInstructionsButton(openInstructionsButton),
          _openSettingsButton(openSettingsButton) {}
    std::string TypeName() const override { return "MainMenuPage"; }

protected:
    void Awake() override;

private:
    void OpenAddonsPage();
    void OpenInstructionsPage();
    void OpenSettingsPage();

    // Handles, not owning pointers: the page refers to its buttons without controlling their
    // lifetime.
    Engine::Handle<Engine::Button> _openAddonsButton;
    Engine::Handle<Engine::Button> _openInstructionsButton;
    Engine::Handle<Engine::Button> _openSettingsButton;
};
