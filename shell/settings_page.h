#pragma once

#include "shell/page_component.h"

// The settings page: its own button leads to the privacy policy. The other
// controls on the page (language, sound, rate, share) are their own components.
class SettingsPage : public PageComponent {
public:
    explicit SettingsPage(Engine::Button* openPoliticsPageButton = nullptr)
        : _openPoliticsPageButton(openPoliticsPageButton) {}
    std::string TypeName() const override { return "SettingsPage"; }

protected:
    void Awake() override;

private:
    void OpenPoliticsPage();

    Engine::Handle<Engine::Button> _openPoliticsPageButton;
};
