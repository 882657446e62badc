/*
 * Once the component wakes, each of two buttons is tied to a return to its own page through the
 * opener.
 */
#include "install/cancell_install_page.h"

#include "shell/page_opener.h"

void CancellInstallPage::Awake() {
    Connect(_agreeButton, [this] { OpenAddonInfoPage(); });
    Connect(_disagreeButton, [this] { OpenAddonInstallerPage(); });
}

void CancellInstallPage::OpenAddonInfoPage() { Opener().Return(Page::AddonInfo); }

void CancellInstallPage::OpenAddonInstallerPage() { Opener().Return(Page::AddonInstaller); }
