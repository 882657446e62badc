#pragma once

#include "ads/ads_result.h"
#include "engine/ui/button.h"
#include "shell/page_component.h"

// The window over the add-on page that offers a rewarded advertisement before
// the installer opens. The installer opens when the advertisement was
// watched or none could be shown; after a skipped or failed one the window
// stays and the user may agree again. The downloaded flag is left as it is.
// A result that arrives after the window is gone opens nothing.
class ConfirmToAdToOpenInstallerWindow : public PageComponent {
public:
    explicit ConfirmToAdToOpenInstallerWindow(Engine::Button* agreeButton = nullptr) : _agreeButton(agreeButton) {}
    std::string TypeName() const override { return "ConfirmToAdToOpenInstallerWindow"; }

protected:
    void Awake() override;

private:
    void Agree();
    void OpenAddonInstallerPage(Scripts::AD::AdsResult adsResult);

    Engine::Handle<Engine::Button> _agreeButton;
};
