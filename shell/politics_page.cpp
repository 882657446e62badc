/*
 * Connects the accept button to a return to the main menu.
 */
#include "shell/politics_page.h"

#include "engine/ui/button.h"
#include "shell/page_opener.h"

void PoliticsPage::Awake() {
    Connect(_policyAcceptButton, [this] { OpenMainMenuPage(); });
}

void PoliticsPage::OpenMainMenuPage() { Opener().Return(Page::MainMenu); }
