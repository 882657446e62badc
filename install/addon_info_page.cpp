#include "install/addon_info_page.h"

#include "ads/ad_chance_generator.h"
#include "ads/ads_controller.h"
#include "catalogue/current_addon_container.h"
#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"
#include "engine/ui/text.h"
#include "shell/page_opener.h"

AddonInfoPage::AddonInfoPage(Engine::Button* openAddonVersionsButton, Engine::Button* openAddonInstallerButton,
                             Engine::Prefab adConfirmWindowPrefab, Engine::Text* addonNameText)
    : _openAddonVersionsButton(openAddonVersionsButton), _openAddonInstallerButton(openAddonInstallerButton),
      _adConfirmWindowPrefab(std::move(adConfirmWindowPrefab)), _addonNameText(addonNameText) {}

void AddonInfoPage::Inject(Engine::DiContainer& container) {
    PageComponent::Inject(container);
    _diContainer = &container;
}

void AddonInfoPage::Awake() {
    Connect(_openAddonVersionsButton, [this] { OpenAddonVersionsPage(); });
    Connect(_openAddonInstallerButton, [this] { OpenAddonInstallerAfterAd(); });
}

void AddonInfoPage::OpenAddonVersionsPage() { Opener().Open(Page::AddonSupportedVersions); }

void AddonInfoPage::OpenAddonInstallerAfterAd() {
    if (AdChanceGenerator::ShouldShowAd(GetWorld())) {
        if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
        OpenAddonInstallerPage();
    } else {
        OpenConfirmerToRewardAdToOpenInstaller();
    }
}

void AddonInfoPage::OpenAddonInstallerPage() {
    CurrentAddonContainer::SetIsDownloaded(false);
    Opener().Open(Page::AddonInstaller);
}

void AddonInfoPage::OpenConfirmerToRewardAdToOpenInstaller() {
    if (!_diContainer) throw Engine::NullReferenceException("AddonInfoPage has no DiContainer");
    if (!_adConfirmWindowPrefab) throw Engine::NullReferenceException("AddonInfoPage has no confirm window template");
    _diContainer->Instantiate(_adConfirmWindowPrefab, &GetGameObject());
}
