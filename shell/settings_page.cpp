/*
 * Connects the policy button to a forward change to Politics.
 */
#include "shell/settings_page.h"

#include "engine/ui/button.h"
#include "shell/page_opener.h"

void SettingsPage::Awake() {
    Connect(_openPoliticsPageButton, [this] { OpenPoliticsPage(); });
}

void SettingsPage::OpenPoliticsPage() { Opener().Open(Page::Politics); }
