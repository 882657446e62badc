#pragma once

#include "shell/page_component.h"

// The privacy-policy page: accepting goes back to the main menu (while the
// back key goes back to the settings page).
class PoliticsPage : public PageComponent {
public:
    explicit PoliticsPage(Engine::Button* policyAcceptButton = nullptr) : _policyAcceptButton(policyAcceptButton) {}
    std::string TypeName() const override { return "PoliticsPage"; }

protected:
    void Awake() override;

private:
    void OpenMainMenuPage();

    Engine::Handle<Engine::Button> _policyAcceptButton;
};
