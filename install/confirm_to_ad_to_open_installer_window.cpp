/*
 * A button press asks for a rewarded advertisement, and the result callback decides whether the
 * installer page opens.
 */
#include "install/confirm_to_ad_to_open_installer_window.h"

#include "ads/ads_controller.h"
#include "shell/page_opener.h"

void ConfirmToAdToOpenInstallerWindow::Awake() { Connect(_agreeButton, [this] { Agree(); }); }

void ConfirmToAdToOpenInstallerWindow::Agree() {
    // The callback tests this handle before it touches the component, because the result may
    // arrive after the window is destroyed; the captured pointer alone could not tell.
    Engine::Handle<Engine::Component> self(this);
    auto callback = [self, this](Scripts::AD::AdsResult result) {
        if (self) OpenAddonInstallerPage(result);
    };
    // Without the facade no advertisement can be shown: that is NotReady.
    if (auto* ads = Scripts::AD::AdsController::Instance())
        ads->ShowRewardAd(callback);
    else
        callback(Scripts::AD::AdsResult::NotReady);
}

void ConfirmToAdToOpenInstallerWindow::OpenAddonInstallerPage(Scripts::AD::AdsResult adsResult) {
    if (adsResult == Scripts::AD::AdsResult::Watched || adsResult == Scripts::AD::AdsResult::NotReady)
        Opener().Open(Page::AddonInstaller);
}
