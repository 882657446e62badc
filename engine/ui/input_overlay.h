#pragma once

#include <functional>

#include "engine/core/component.h"

namespace Engine {

// Marks an object tree as a window of its own over the application (an
// outside client's full-screen advertisement or form): while it is active
// every press, key and back press goes to it (see Input), the event system
// sends the pointer only to overlay trees, and the back key runs the
// topmost overlay's back action (none: the key does nothing).
class InputOverlay : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    void SetBackAction(std::function<void()> action) { _backAction = std::move(action); }
    std::string TypeName() const override { return "InputOverlay"; }

    // The overlay tree that holds the object, or null.
    static InputOverlay* Holding(GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsTopmost();

    std::function<void()> _backAction;
    bool _registered = false;
};

}  // namespace Engine
