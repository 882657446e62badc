/*
 * Polls the escape key each frame and, on a press, runs the ad request, the consumers and the page
 * opener in that order.
 */
#include "shell/android_back_button_handler.h"

#include "ads/ads_controller.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "shell/back_key_consumer.h"
#include "shell/page_opener.h"

void AndroidBackButtonHandler::Inject(Engine::DiContainer& container) {
    _pageOpener = &container.Resolve<PageOpener>();
}

void AndroidBackButtonHandler::Update() {
    if (!GetWorld().GetInput().GetKeyDown(Engine::KeyCode::Escape)) return;
    if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
    // The first consumer to return true ends the press; the remaining ones are not asked.
    for (BackKeyConsumer* consumer : GetWorld().FindObjectsOfType<BackKeyConsumer>(false))
        if (consumer->ConsumeBackKey()) return;
    if (PageOpener* opener = _pageOpener.Get()) opener->OpenLastPage();
}
