/*
 * Divides the edges of the safe area by the screen's size once and stores the results as the
 * rect's two anchor corners.
 */
#include "settings/safe_zone_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

void SafeZoneFitter::Start() {
    const Engine::Screen& screen = GetWorld().GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;  // no screen to take fractions of
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const Engine::Rect area = screen.safeArea;
    auto& rect = Engine::RectTransform::Of(GetGameObject());
    rect.SetAnchorMin({area.x / width, area.y / height});
    // The far corner is origin plus size: on a screen 1000 wide, an area at x 50 and 900 wide
    // gives anchors 0.05 and 0.95.
    rect.SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}
