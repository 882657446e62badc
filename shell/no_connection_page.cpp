/*
 * Sends the reload button's click to the page given at construction.
 */
#include "shell/no_connection_page.h"

#include "engine/ui/button.h"
#include "shell/page_opener.h"

void NoConnectionPage::Awake() {
    Connect(_reloadButton, [this] { ReturnToPage(); });
}

void NoConnectionPage::ReturnToPage() { Opener().Open(_pageToReturn); }
