/*
 * Connects three buttons at creation, each to a method that opens its page through the opener.
 * Connect and Opener are inherited from PageComponent.
 */
#include "shell/main_menu_page.h"

#include "engine/ui/button.h"
#include "shell/page_opener.h"

void MainMenuPage::Awake() {
    Connect(_openAddonsButton, [this] { OpenAddonsPage(); });
    Connect(_openInstructionsButton, [this] { OpenInstructionsPage(); });
    Connect(_openSettingsButton, [this] { OpenSettingsPage(); });
}

void MainMenuPage::OpenAddonsPage() { Opener().Open(Page::Addons); }
void MainMenuPage::OpenInstructionsPage() { Opener().Open(Page::Instruction); }
void MainMenuPage::OpenSettingsPage() { Opener().Open(Page::Settings); }
