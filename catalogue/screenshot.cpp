#include "catalogue/screenshot.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

Screenshot::Screenshot(Engine::Handle<Engine::Image> screenshotImage) : _screenshotImage(screenshotImage) {}

void Screenshot::Initialize(const Engine::SpritePtr& screenshot) {
    if (!_screenshotImage) return;
    _screenshotImage->SetSprite(screenshot);
    SetScreenshotResolution(screenshot ? screenshot->GetRect().width : SCREENSHOT_WIDTH);
}

void Screenshot::SetScreenshotResolution(float spriteWidth) {
    if (!_screenshotImage) return;
    auto& rect = _screenshotImage->Rect();
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                   std::min(spriteWidth * SCALE_FACTOR, SCREENSHOT_WIDTH));
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, SCREENSHOT_HEIGHT);
}
