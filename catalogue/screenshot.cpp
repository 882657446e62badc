/*
 * Puts a local or a fetched picture into the gallery item and sizes the item to suit. Both ways
 * end in SetScreenshotResolution, which takes the picture's width in pixels.
 */
#include "catalogue/screenshot.h"

#include <algorithm>

#include "catalogue/placeholder_pictures.h"
#include "catalogue/remote_image.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

Screenshot::Screenshot(Engine::Handle<Engine::Image> screenshotImage) : _screenshotImage(screenshotImage) {}

void Screenshot::Initialize(const Engine::SpritePtr& screenshot) {
    if (!_screenshotImage) return;
    _screenshotImage->SetSprite(screenshot);
    // Without a picture, 812 is passed as a pixel width; scaled it exceeds the cap, which brings
    // it back to 812.
    SetScreenshotResolution(screenshot ? screenshot->GetRect().width : SCREENSHOT_WIDTH);
}

void Screenshot::InitializeRemote(const std::string& url) {
    Engine::Image* image = _screenshotImage.Get();
    if (!image) return;
    SetScreenshotResolution(SCREENSHOT_WIDTH);
    // The picture may arrive after this component is gone, so the callback holds a handle and
    // tests it.
    Engine::Handle<Screenshot> self(this);
    auto fit = [self](const Engine::SpritePtr& sprite) {
        if (self) self->SetScreenshotResolution(sprite->GetRect().width);
    };
    image->GetGameObject().AddComponent<RemoteImage>(image, url, PlaceholderPictures::Screenshot(GetWorld()), fit);
}

void Screenshot::SetScreenshotResolution(float spriteWidth) {
    if (!_screenshotImage) return;
    auto& rect = _screenshotImage->Rect();
    // A picture 300 pixels wide gets a width of about 542.5.
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                   std::min(spriteWidth * SCALE_FACTOR, SCREENSHOT_WIDTH));
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, SCREENSHOT_HEIGHT);
}
