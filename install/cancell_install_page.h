#pragma once

#include "engine/ui/button.h"
#include "shell/page_component.h"

// Asks whether to give up an unfinished installation: agreeing goes back to
// the add-on page, disagreeing returns to a fresh installer page (which
// starts a new copy).
class CancellInstallPage : public PageComponent {
public:
    CancellInstallPage(Engine::Button* agreeButton = nullptr, Engine::Button* disagreeButton = nullptr)
        : _agreeButton(agreeButton), _disagreeButton(disagreeButton) {}
    std::string TypeName() const override { return "CancellInstallPage"; }

protected:
    void Awake() override;

private:
    void OpenAddonInfoPage();
    void OpenAddonInstallerPage();

    Engine::Handle<Engine::Button> _agreeButton;
    Engine::Handle<Engine::Button> _disagreeButton;
};
