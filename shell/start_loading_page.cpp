/*
 * Runs the splash page in two stages. Start launches the loading bar, whose callback sets
 * _isLoaded and shows the label; Update ignores the pointer until that flag is set, then opens the
 * main menu and turns to the ads.
 */
#include "shell/start_loading_page.h"

#include "ads/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "shell/loading_bar.h"
#include "shell/page_opener.h"

StartLoadingPage::StartLoadingPage(LoadingBar* loadingBar, Engine::GameObject* tapToContinueText)
    : _loadingBar(loadingBar), _tapToContinueText(tapToContinueText) {}

void StartLoadingPage::Awake() {
    // Hidden in Awake, before Start can launch the bar whose completion shows it again.
    if (Engine::GameObject* label = _tapToContinueText.Get()) label->SetActive(false);
}

void StartLoadingPage::Start() {
    if (LoadingBar* bar = _loadingBar.Get()) {
        // The run outlives the page if the page goes first; the callback
        // then finds no page and does nothing.
        Engine::Handle<StartLoadingPage> self(this);
        bar->StartLoading([self] {
               if (StartLoadingPage* page = self.Get()) page->CompleteLoading();
           })
            .Forget();
    }
    if (auto* ads = Scripts::AD::AdsController::Instance()) ads->HideBanner();
}

void StartLoadingPage::CompleteLoading() {
    _isLoaded = true;
    if (Engine::GameObject* label = _tapToContinueText.Get()) label->SetActive(true);
}

void StartLoadingPage::Update() {
    if (!_isLoaded || !GetWorld().GetInput().GetMouseButton(LEFT_MOUSE_BUTTON)) return;
    // Cleared before the change so that a pointer still held on later frames, while this page
    // slides out, does not open the menu or ask for ads again.
    _isLoaded = false;
    Opener().Open(Page::MainMenu);
    if (auto* ads = Scripts::AD::AdsController::Instance()) {
        ads->ShowBanner();
        ads->ShowInterAd();
    }
}
