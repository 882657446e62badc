/*
 * Carries out changes to a component's hooks and enabled flag: the new value is stored first, then
 * the world is told, and a change of the flag can run OnEnable or OnDisable at once.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
World& Component::GetWorld() const { return _gameObject->GetWorld(); }

void Component::SetFrameHooks(FrameHooks hooks) {
    _frameHooks = hooks;
    _frameHooksSet = true;
    // Without an object yet, as in a constructor, the value is just stored.
    if (_gameObject) _gameObject->GetWorld().NoteRunnableChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) {
        _gameObject->GetWorld().NoteStructureChange();
        _gameObject->GetTransform().MarkLayoutChanged();
        _gameObject->GetWorld().NoteRunnableChanged(*this);
        if (enabled) _gameObject->GetWorld().NoteComponentEnabled();
    }
    // A component that has not woken, was destroyed or sits on an inactive object gets the new
    // flag but no hook call here.
    if (!_awoken || _destroyed || !_gameObject->ActiveInHierarchy()) return;
    World::Scope scope(GetWorld());
    World::RunGuarded([&] {
        if (enabled)
            OnEnable();
        else
            OnDisable();
    });
}

}  // namespace Engine
