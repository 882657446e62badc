#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

// One picture of the add-on page's gallery. Pictures at least 449 pixels wide
// are shown SCREENSHOT_WIDTH x SCREENSHOT_HEIGHT; narrower ones keep the
// height and get a width proportional to their pixel width.
class Screenshot : public Engine::Component {
public:
    static constexpr float SCREENSHOT_WIDTH = 812.0f;
    static constexpr float SCREENSHOT_HEIGHT = 449.0f;
    static constexpr float SCALE_FACTOR = 1.8084632f;  // 812 / 449

    explicit Screenshot(Engine::Handle<Engine::Image> screenshotImage = {});

    // Shows the picture and sizes the item. With no picture the item keeps
    // the full size and shows the image's plain colour.
    void Initialize(const Engine::SpritePtr& screenshot);
    // A fetched catalogue's picture: the placeholder at the full size until
    // the picture arrives, then sized as Initialize sizes it.
    void InitializeRemote(const std::string& url);
    void SetScreenshotResolution(float spriteWidth);

    std::string TypeName() const override { return "Screenshot"; }

private:
    Engine::Handle<Engine::Image> _screenshotImage;
};
