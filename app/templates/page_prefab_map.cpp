#include "app/templates/page_templates.h"

std::vector<PagePrefabMapping> PagePrefabMap() {
    return {
        {StartLoadingTemplate(), Page::StartLoading},
        {MainMenuTemplate(), Page::MainMenu},
        {InstructionTemplate(), Page::Instruction},
        {SettingsTemplate(), Page::Settings},
        {PoliticsTemplate(), Page::Politics},
        {AddonsTemplate(), Page::Addons},
        {AddonInfoTemplate(), Page::AddonInfo},
        {AddonSupportedVersionsTemplate(), Page::AddonSupportedVersions},
        {AddonInstallerTemplate(), Page::AddonInstaller},
        {CancelInstallTemplate(), Page::CancelInstall},
    };
}
