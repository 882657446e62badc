/*
 * Connects a button press to an advertisement request followed by a page return. The button is
 * found or added in Awake, and a missing ads controller skips only the advertisement.
 */
#include "shell/return_button.h"

#include "ads/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/page_opener.h"

void ReturnButton::Awake() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) button = &GetGameObject().AddComponent<Engine::Button>();
    Connect(button, [this] { ShowAdThenReturn(); });
}

void ReturnButton::ShowAdThenReturn() {
    if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
    ReturnToPage();
}

void ReturnButton::ReturnToPage() { Opener().Return(_pageToReturn); }
