#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

// Centres the first screenshot in the gallery's visible area: on its first
// frame it pads the screenshots' layout group left and right by a quarter of
// the room left beside one screenshot, truncated toward zero (negative when
// the area is narrower than a screenshot).
class ResponsiveScreenshotsLayoutPadding : public Engine::Component {
public:
    ResponsiveScreenshotsLayoutPadding(float screenshotWidth = 812.0f,
                                       Engine::Handle<Engine::HorizontalOrVerticalLayoutGroup> screenshotsLayoutGroup = {});

    std::string TypeName() const override { return "ResponsiveScreenshotsLayoutPadding"; }

protected:
    void Awake() override;
    void Start() override;

private:
    float _screenshotWidth;
    Engine::Handle<Engine::HorizontalOrVerticalLayoutGroup> _screenshotsLayoutGroup;
    Engine::Handle<Engine::RectTransform> _screenshotsViewZone;
};
