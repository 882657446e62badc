/*
 * Awake finds the view's rectangle and Start turns its width into equal side paddings for the
 * layout group.
 */
#include "catalogue/responsive_screenshots_layout_padding.h"

#include "engine/core/game_object.h"

ResponsiveScreenshotsLayoutPadding::ResponsiveScreenshotsLayoutPadding(
    float screenshotWidth, Engine::Handle<Engine::HorizontalOrVerticalLayoutGroup> screenshotsLayoutGroup)
    : _screenshotWidth(screenshotWidth), _screenshotsLayoutGroup(screenshotsLayoutGroup) {}

void ResponsiveScreenshotsLayoutPadding::Awake() {
    _screenshotsViewZone = &Engine::RectTransform::Of(GetGameObject());
}

void ResponsiveScreenshotsLayoutPadding::Start() {
    if (!_screenshotsViewZone || !_screenshotsLayoutGroup) return;
    // A view 1000 wide leaves 188 beside an 812 screenshot, so each side gets 47; a view 700 wide
    // gives -28.
    float room = _screenshotsViewZone->GetRect().width - _screenshotWidth;
    int padding = static_cast<int>(room * 0.25f);  // truncates toward zero
    _screenshotsLayoutGroup->SetPadding({padding, padding, 0, 0});
}
