#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_list.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace Engine {

class World;

// A node of the scene tree. A parent owns its children and its components;
// the world owns the roots. Objects are made through World::CreateObject or
// World::Instantiate and removed through World::Destroy.
class GameObject : public LiveObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const;
    void SetTag(std::string tag);
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating wakes components that have not woken yet.
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject& Child(size_t index) const { return *_children.at(index); }
    // Children in sibling order (pointers valid for the current call only).
    std::vector<GameObject*> Children() const;
    // Moves the object under a new parent (nullptr: a root), at the end of
    // its siblings. With worldPositionStays the world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Puts the children in the given order in one pass (a list that reorders
    // thousands of rows cannot afford a SetSiblingIndex each). `order` must
    // hold every child once; otherwise nothing changes and it returns false.
    // The order they already have is no structure change.
    bool SetChildrenOrder(const std::vector<GameObject*>& order);
    // Child by name, or a path of names "A/B/C" below this object.
    GameObject* Find(const std::string& path) const;
    // Slash-separated names from the root to this object.
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    World& GetWorld() const { return _world; }
    bool IsDestroyQueued() const { return _destroyQueued; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(Component::DeclaresFrameHooks<T>(),
                      "a component class that overrides Update or LateUpdate names it in its FRAME_HOOKS");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Component& base = ref;
        if (!base._frameHooksSet) base._frameHooks = T::FRAME_HOOKS;
        base._exactType = TypeTagOf<T>();
        AttachComponent(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* typed = c->template As<T>(); typed && !c->_destroyQueued) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        AppendComponents<T>(result);
        return result;
    }
    // On this object or its nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    // On this object or the first below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    const ComponentList& Components() const { return _components; }

private:
    friend class World;

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* typed = c->template As<T>(); typed && !c->_destroyQueued) out.push_back(typed);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        AppendComponents<T>(out);
        for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);

    // What the frame's walks read comes first, so a node's walk touches the
    // fewest cache lines; the name and the tag come last.
    World& _world;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    ComponentList _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _keepOnSceneLoad = false;
    bool _unlinkQueued = false;  // set when removed from its parent at the end of a frame
    Transform _transform{*this};
    std::string _name;
    std::unique_ptr<std::string> _tag;  // none: "Untagged", which nearly every object has
};

}  // namespace Engine
