#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/component_attachment.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/handle.h"
#include "engine/core/type_tag.h"

namespace Engine {

class GameObject;
class Transform;
class World;

namespace Detail {
// dynamic_cast's answer for the components of one class: whether it gives a
// T and where that T lies in the component.
struct CastMemo {
    TypeTag type = nullptr;
    bool castable = false;
    std::ptrdiff_t offset = 0;
};
// A few memos per target type T and thread, by the component's class.
template <class T>
struct CastMemos {
    static constexpr size_t SIZE = 32;
    static CastMemo& For(TypeTag type) {
        static thread_local CastMemo memos[SIZE];
        return memos[reinterpret_cast<uintptr_t>(type) % SIZE];  // the tags of classes lie side by side
    }
};
}  // namespace Detail

// Behaviour attached to a game object. Hooks, each called at most once per
// frame and only while the component is enabled and its object is active in
// the hierarchy (Awake and OnDestroy excepted):
// - Awake: when the component is added to an active object (after injection
//   when it comes from a template), or when its object first becomes active.
// - Start: at the start of the first frame after Awake, before that frame's
//   Update calls.
// - Update / LateUpdate: every frame, in the order the components woke, for
//   the hooks the component has opted in to (see FRAME_HOOKS below).
// - OnDestroy: once, when the component or its object is destroyed at the end
//   of a frame, if Awake ran.
// An error that escapes a hook is written to the debug log at exception level
// and the frame goes on.
//
// Per-frame hooks are opted into, never guessed from an override: a class
// that overrides Update or LateUpdate names it in its own
//     static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;
// (a derived class inherits its base's and redeclares it to add a hook), and
// its components receive those hooks from their first frame on. Adding a
// component whose class overrides a hook that FRAME_HOOKS does not name does
// not compile. SetFrameHooks changes a component's hooks at any time.
// Components that opt in to none cost the frame's passes nothing.
class Component : public LiveObject {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::None;

    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroy was called on it (or its object); it goes at the end of the frame.
    bool IsDestroyQueued() const { return _destroyQueued; }

    // The class name used in dumps; components that appear in dumps override it.
    virtual std::string TypeName() const { return "Component"; }

    // The per-frame hooks the world calls on this component now.
    FrameHooks GetFrameHooks() const { return _frameHooks; }

    // The class it was made as (AddComponent<T>'s T): TypeTagOf<T>() equals
    // it exactly when typeid(*this) == typeid(T), for one pointer comparison.
    TypeTag ExactType() const { return _exactType; }
    // This component as a T, or nullptr: dynamic_cast's answer. Where T is
    // final (no class can derive from it) the exact type alone tells; else
    // the answer is the same for every component of one class, so it is
    // remembered per class (a cast that fails walks the whole class tree).
    template <class T>
    T* As() {
        if constexpr (std::is_same_v<T, Component>) {
            return this;
        } else if constexpr (std::is_final_v<T> && requires(Component* c) { static_cast<T*>(c); }) {
            return _exactType == TypeTagOf<T>() ? static_cast<T*>(this) : nullptr;
        } else {
            if (!_exactType) return dynamic_cast<T*>(this);
            Detail::CastMemo& memo = Detail::CastMemos<std::remove_cv_t<T>>::For(_exactType);
            char* self = reinterpret_cast<char*>(this);
            if (memo.type != _exactType) {
                T* cast = dynamic_cast<T*>(this);
                memo = {_exactType, cast != nullptr,
                        cast ? reinterpret_cast<const char*>(cast) - self : std::ptrdiff_t(0)};
            }
            return memo.castable ? reinterpret_cast<T*>(self + memo.offset) : nullptr;
        }
    }

    // The per-frame hooks that class T overrides: &T::Update points to a
    // member of Component only when no class on the way declares its own, and
    // one redeclared as private cannot be named here at all.
    template <class T>
    static constexpr FrameHooks OverriddenFrameHooks() {
        FrameHooks hooks = FrameHooks::None;
        if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; })
            hooks = hooks | FrameHooks::Update;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; })
            hooks = hooks | FrameHooks::LateUpdate;
        return hooks;
    }
    // Whether T's FRAME_HOOKS names every per-frame hook that T overrides.
    template <class T>
    static constexpr bool DeclaresFrameHooks() {
        return (OverriddenFrameHooks<T>() & T::FRAME_HOOKS) == OverriddenFrameHooks<T>();
    }

    // What ends with this component (its task scope, its connections), one
    // of each kind, told the last attached first.
    ComponentAttachment* Attachments() const { return _attachment.get(); }
    template <class T>
    T* FindAttachment() const {
        for (ComponentAttachment* a = _attachment.get(); a; a = a->Next())
            if (auto* found = dynamic_cast<T*>(a)) return found;
        return nullptr;
    }
    void AddAttachment(std::unique_ptr<ComponentAttachment> attachment) {
        attachment->_next = std::move(_attachment);
        _attachment = std::move(attachment);
    }

protected:
    // Replaces the per-frame hooks this component receives (its class's
    // FRAME_HOOKS until then); from the constructor on, at any time. It takes
    // effect at once: the passes still to come in this frame follow it.
    void SetFrameHooks(FrameHooks hooks);

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    TypeTag _exactType = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;   // OnDestroy has run
    bool _destroyQueued = false;
    FrameHooks _frameHooks = FrameHooks::None;
    bool _frameHooksSet = false;  // SetFrameHooks ran, so the class's FRAME_HOOKS are not applied
    size_t _awakeIndex = static_cast<size_t>(-1);  // slot in the world's wake list
    std::unique_ptr<ComponentAttachment> _attachment;  // the last attached
};

}  // namespace Engine
