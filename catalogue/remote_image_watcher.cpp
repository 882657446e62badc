/*
 * Once per frame, after layout, finds the waiting remote images that can be seen and asks each for
 * its picture. Watch and Unwatch keep the count that lets RunPhase skip the visit when nothing
 * waits, so their calls must pair up.
 */
#include "catalogue/remote_image_watcher.h"

#include <vector>

#include "catalogue/remote_image.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_tree.h"

void RemoteImageWatcher::RunPhase(Engine::FramePhase phase) {
    if (phase != Engine::FramePhase::PostLateUpdate || _waiting == 0) return;
    const int64_t frame = _world.GetClock().FrameCount();
    const Engine::Screen& screen = _world.GetScreen();
    const Engine::Rect area{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Asked for after the visit: a request may change the tree.
    std::vector<Engine::Handle<RemoteImage>> shown;
    Engine::UiTree::VisitInDrawOrder(_world, area, [&](const Engine::UiElement& element) {
        auto* image = element.object->GetComponent<RemoteImage>();
        if (image && image->IsWaitingSince(frame) && element.screenRect.width > 0 && element.screenRect.height > 0)
            shown.emplace_back(image);
    });
    // Handles are tested again here, since one request may destroy an image later in the list.
    for (const auto& image : shown)
        if (image) image->Request();
}
