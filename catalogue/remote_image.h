#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

// Shows a fetched catalogue's picture on an image: the placeholder from the
// start, and the picture once it has been on screen (RemoteImageWatcher) and
// the picture cache has it. A refused picture leaves the placeholder.
class RemoteImage : public Engine::Component {
public:
    // Called with the picture when it is shown.
    using Shown = std::function<void(const Engine::SpritePtr&)>;

    RemoteImage(Engine::Handle<Engine::Image> image = {}, std::string url = "", Engine::SpritePtr placeholder = nullptr,
                Shown shown = {});

    const std::string& Url() const { return _url; }
    bool IsRequested() const { return _requested; }
    // Not asked for yet, and made before `frame`.
    bool IsWaitingSince(int64_t frame) const { return !_requested && _madeInFrame < frame; }
    // Asks the picture cache for the picture (once).
    void Request();
    std::string TypeName() const override { return "RemoteImage"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const Engine::SpritePtr& sprite);

    Engine::Handle<Engine::Image> _image;
    std::string _url;
    Engine::SpritePtr _placeholder;
    Shown _shown;
    int64_t _madeInFrame = 0;
    bool _requested = false;
};
