#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/component_attachment.h"
#include "engine/core/handle.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a game object. Hooks, each called at most once per
// frame and only while the component is enabled and its object is active in
// the hierarchy (Awake and OnDestroy excepted):
// - Awake: when the component is added to an active object (after injection
//   when it comes from a template), or when its object first becomes active.
// - Start: at the start of the first frame after Awake, before that frame's
//   Update calls.
// - Update / LateUpdate: every frame, in the order the components woke.
// - OnDestroy: once, when the component or its object is destroyed at the end
//   of a frame, if Awake ran.
// An error that escapes a hook is written to the debug log at exception level
// and the frame goes on. A class that leaves Update or LateUpdate as this
// base's (which does nothing) is not called for it again after the first
// time, so objects without per-frame work cost the frame nothing; overrides
// need not, and should not, call these two base hooks.
class Component : public LiveObject {
public:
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
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;   // OnDestroy has run
    bool _destroyQueued = false;
    bool _baseUpdate = false;      // the base Update ran: the class has none
    bool _baseLateUpdate = false;  // the same for LateUpdate
    size_t _awakeIndex = static_cast<size_t>(-1);  // slot in the world's wake list
    std::unique_ptr<ComponentAttachment> _attachment;  // the last attached
};

}  // namespace Engine
