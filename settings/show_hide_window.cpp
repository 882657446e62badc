/*
 * Animates the target's scale between 0 and 1 and ties the window's life to the end of the
 * shrinking. Awake connects the hide button, Start runs the growing, and a press or Close runs
 * Hide, whose tween destroys the window's object on completion.
 */
#include "settings/show_hide_window.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"

ShowHideWindow::ShowHideWindow(Engine::GameObject* target, Engine::Button* hideButton, float animationTime)
    : _target(target), _hideButton(hideButton) {
    // Goes through the setter so that a negative time becomes 0.
    SetAnimationTime(animationTime);
}

void ShowHideWindow::SetTarget(Engine::GameObject* target) { _target = target; }
void ShowHideWindow::SetHideButton(Engine::Button* button) { _hideButton = button; }

void ShowHideWindow::Awake() {
    // The button is optional and read once here: one set after Awake gets no click listener.
    if (Engine::Button* button = _hideButton.Get()) button->OnClick().Connect(*this, [this] { Hide(); });
}

void ShowHideWindow::Start() { Show(); }

void ShowHideWindow::OnDestroy() {
    // Every listener goes, not only ours: the button dies with the window.
    if (Engine::Button* button = _hideButton.Get()) button->RemoveAllListeners();
}

void ShowHideWindow::Show() {
    Engine::GameObject* target = _target.Get();
    if (!target) throw Engine::NullReferenceException("_target");
    Engine::Transform& transform = target->GetTransform();
    transform.SetLocalScale({0, 0, 0});
    GetWorld().System<Engine::Tweens>().ScaleTo(transform, {1, 1, 1}, _animationTime);
}

void ShowHideWindow::Hide() {
    Engine::GameObject* target = _target.Get();
    if (!target) throw Engine::NullReferenceException("_target");
    Engine::Transform& transform = target->GetTransform();
    transform.SetLocalScale({1, 1, 1});
    // The callback holds a handle to the window's object because that object may be gone before
    // the tween ends; then there is nothing left to destroy.
    Engine::Handle<Engine::GameObject> window(GetGameObject());
    Engine::World& world = GetWorld();
    world.System<Engine::Tweens>().ScaleTo(transform, {0, 0, 0}, _animationTime).OnComplete([window, &world] {
        if (Engine::GameObject* w = window.Get()) world.Destroy(*w);
    });
}
