#include "app/templates/native_ad_cover.h"
#include "app/templates/page_templates.h"

using Templates::WithNativeAdCover;

// Every page but the list covers native ads while it lies over them (a page
// sliding in over the list, or the list's own slide away under it).
std::vector<PagePrefabMapping> PagePrefabMap() {
    return {
        {WithNativeAdCover(StartLoadingTemplate()), Page::StartLoading},
        {WithNativeAdCover(MainMenuTemplate()), Page::MainMenu},
        {WithNativeAdCover(InstructionTemplate()), Page::Instruction},
        {WithNativeAdCover(SettingsTemplate()), Page::Settings},
        {WithNativeAdCover(PoliticsTemplate()), Page::Politics},
        {AddonsTemplate(), Page::Addons},
        {WithNativeAdCover(AddonInfoTemplate()), Page::AddonInfo},
        {WithNativeAdCover(AddonSupportedVersionsTemplate()), Page::AddonSupportedVersions},
        {WithNativeAdCover(AddonInstallerTemplate()), Page::AddonInstaller},
        {WithNativeAdCover(CancelInstallTemplate()), Page::CancelInstall},
    };
}
