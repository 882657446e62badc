#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

// Shows a fetched catalogue's picture on an image: the placeholder from the
// start, and the picture once its rectangle has been on screen (from the
// frame after the image was made, when the layout has placed it) and the
// picture cache has it. A refused picture leaves the placeholder.
class RemoteImage : public Engine::Component {
public:
    // Called with the picture when it is shown.
    using Shown = std::function<void(const Engine::SpritePtr&)>;

    RemoteImage(Engine::Handle<Engine::Image> image = {}, std::string url = "", Engine::SpritePtr placeholder = nullptr,
                Shown shown = {});

    const std::string& Url() const { return _url; }
    bool IsRequested() const { return _requested; }
    std::string TypeName() const override { return "RemoteImage"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool IsOnScreen() const;
    void Show(const Engine::SpritePtr& sprite);

    Engine::Handle<Engine::Image> _image;
    std::string _url;
    Engine::SpritePtr _placeholder;
    Shown _shown;
    bool _placed = false;  // a layout pass has run since the image was made
    bool _requested = false;
};
