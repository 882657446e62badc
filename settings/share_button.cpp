/*
 * Connects the button's click at creation and, on each press, builds the store page address from
 * the application's identifier and hands it to a share request as text.
 */
#include "settings/share_button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/ui/button.h"
#include "platform/share_request.h"
#include "platform/store_page_opener.h"

void ShareButton::Awake() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    // The click is the one way to reach ShowBoxShareWith, so a missing Button is an error.
    if (!button) throw Engine::NullReferenceException("ShareButton needs a Button on its object");
    button->OnClick().Connect(*this, [this] { ShowBoxShareWith(); });
}

void ShareButton::ShowBoxShareWith() {
    // Built afresh on every press; the text is the address alone.
    std::string address = Platform::StorePageOpener::StorePageAddress(GetWorld().Paths().identifier);
    Platform::ShareRequest request;
    request.SetText(address).Show();
}
