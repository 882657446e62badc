/*
 * Shows a placeholder first and swaps in the picture on request. The Watch() in Awake() is
 * balanced by one Unwatch(), from Request() or, when nothing was requested, from OnDestroy().
 */
#include "catalogue/remote_image.h"

#include <utility>

#include "catalogue/remote_image_watcher.h"
#include "catalogue/remote_picture_cache.h"
#include "engine/core/world.h"

RemoteImage::RemoteImage(Engine::Handle<Engine::Image> image, std::string url, Engine::SpritePtr placeholder,
                         Shown shown)
    : _image(image), _url(std::move(url)), _placeholder(std::move(placeholder)), _shown(std::move(shown)) {}

void RemoteImage::Awake() {
    if (Engine::Image* image = _image.Get()) image->SetSprite(_placeholder);
    _madeInFrame = GetWorld().GetClock().FrameCount();
    GetWorld().System<RemoteImageWatcher>().Watch();
}

void RemoteImage::OnDestroy() {
    if (!_requested) GetWorld().System<RemoteImageWatcher>().Unwatch();
}

void RemoteImage::Request() {
    if (_requested) return;
    _requested = true;
    GetWorld().System<RemoteImageWatcher>().Unwatch();
    // The callback may run after this component is gone, so it captures a handle and tests it
    // before use.
    Engine::Handle<RemoteImage> self(this);
    auto sprite = GetWorld().System<RemotePictureCache>().Request(_url, self, [self](Engine::SpritePtr arrived) {
        if (self && arrived) self->Show(arrived);
    });
    // A sprite returned straight away is shown here; one that comes later is shown by the
    // callback.
    if (sprite) Show(sprite);
}

void RemoteImage::Show(const Engine::SpritePtr& sprite) {
    if (Engine::Image* image = _image.Get()) image->SetSprite(sprite);
    if (_shown) _shown(sprite);
}
