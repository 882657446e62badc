#include "catalogue/remote_image.h"

#include <utility>

#include "catalogue/remote_picture_cache.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

RemoteImage::RemoteImage(Engine::Handle<Engine::Image> image, std::string url, Engine::SpritePtr placeholder,
                         Shown shown)
    : _image(image), _url(std::move(url)), _placeholder(std::move(placeholder)), _shown(std::move(shown)) {}

void RemoteImage::Awake() {
    if (Engine::Image* image = _image.Get()) image->SetSprite(_placeholder);
}

void RemoteImage::LateUpdate() {
    if (_requested || !_image) return;
    if (!_placed) {
        _placed = true;
        return;
    }
    if (!IsOnScreen()) return;
    _requested = true;
    // Nothing more to do each frame: what arrives comes through the cache.
    SetEnabled(false);
    Engine::Handle<RemoteImage> self(this);
    auto sprite = GetWorld().System<RemotePictureCache>().Request(_url, self, [self](Engine::SpritePtr arrived) {
        if (self && arrived) self->Show(arrived);
    });
    if (sprite) Show(sprite);
}

bool RemoteImage::IsOnScreen() const {
    Engine::Rect box = _image->Rect().ScreenRect();
    const Engine::Screen& screen = GetWorld().GetScreen();
    return box.width > 0 && box.height > 0 && box.x < screen.width && box.XMax() > 0 && box.y < screen.height &&
           box.YMax() > 0;
}

void RemoteImage::Show(const Engine::SpritePtr& sprite) {
    if (Engine::Image* image = _image.Get()) image->SetSprite(sprite);
    if (_shown) _shown(sprite);
}
