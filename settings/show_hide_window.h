#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

// Grows a pop-up window's body in on its first frame and shrinks it out when
// the hide button is pressed, then destroys the whole window (this object).
class ShowHideWindow : public Engine::Component {
public:
    ShowHideWindow() = default;
    // The editor fields: the scaled body, the close button, seconds (>= 0).
    ShowHideWindow(Engine::GameObject* target, Engine::Button* hideButton, float animationTime);

    void SetTarget(Engine::GameObject* target);
    void SetHideButton(Engine::Button* button);
    void SetAnimationTime(float seconds) { _animationTime = seconds < 0 ? 0 : seconds; }
    // Shrinks and destroys the window as the hide button does (a window
    // that closes itself once its action is done).
    void Close() { Hide(); }

    std::string TypeName() const override { return "ShowHideWindow"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show();
    void Hide();

    Engine::Handle<Engine::GameObject> _target;
    Engine::Handle<Engine::Button> _hideButton;
    float _animationTime = 0;
};
