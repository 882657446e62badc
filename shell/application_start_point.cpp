/*
 * Sets the target frame rate in Awake and opens the first page in Start, using the opener that
 * Inject must have resolved by then.
 */
#include "shell/application_start_point.h"

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "shell/page_opener.h"

void ApplicationStartPoint::Inject(Engine::DiContainer& container) {
    _pageOpener = &container.Resolve<PageOpener>();
}

void ApplicationStartPoint::Awake() { GetWorld().GetClock().SetTargetFrameRate(TARGET_FRAME_RATE); }

void ApplicationStartPoint::Start() {
    if (PageOpener* opener = _pageOpener.Get()) opener->Open(Page::StartLoading);
}
