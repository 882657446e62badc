/*
 * Keeps the scene tree consistent while nodes are switched on and off, moved, reordered and given
 * components. A node is held by exactly one owner, its parent's child list or the world's roots,
 * so moving it means handing over a unique_ptr. Changes to the tree are reported to the world and
 * marked on the transforms as they are made. The effective active state is stored in each node and
 * spread down from the node that changed; the world's activation calls come last, when links and
 * flags already agree.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/world.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

const std::string& GameObject::Tag() const {
    // One string shared by all untagged objects; it is static because the caller gets a reference.
    static const std::string untagged = "Untagged";
    return _tag ? *_tag : untagged;
}

void GameObject::SetTag(std::string tag) {
    if (tag == "Untagged")
        _tag.reset();
    else if (_tag)
        *_tag = std::move(tag);
    else
        _tag = std::make_unique<std::string>(std::move(tag));
}

GameObject::~GameObject() {
    // Children first, then own components, so no component outlives its object.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _world.NoteStructureChange();
    _transform.MarkParentsChanged();
    // A root has no parent to switch it off, so it counts as having an active one.
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Update the flags of the whole subtree first, then tell the world about
    // the objects that changed, parents before children: hooks may reshape
    // the tree, so they never run while it is being walked.
    std::vector<Handle<GameObject>> changed;
    std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        auto [object, parentState] = stack.back();
        stack.pop_back();
        bool state = parentState && object->_activeSelf;
        // An unchanged node cannot change anything below it, so its subtree is skipped.
        // SetActive(true) under an inactive parent therefore ends at the first node: true && true
        // is needed, false results, and false is what is already stored.
        if (state == object->_activeInHierarchy) continue;
        object->_activeInHierarchy = state;
        _world.NoteRunnableChanged(*object);
        changed.emplace_back(object);
        // Pushed last to first because the stack pops the newest: children A, B are then visited
        // as A, everything below A, then B.
        for (auto it = object->_children.rbegin(); it != object->_children.rend(); ++it)
            stack.push_back({it->get(), state});
    }
    // Earlier hooks in this loop may destroy a later object or switch it again. The handle catches
    // the first; reading the flag now instead of remembering it catches the second, so the world
    // is told the state that holds at this moment.
    for (auto& handle : changed) {
        GameObject* object = handle.Get();
        if (!object) continue;
        if (object->_activeInHierarchy)
            _world.OnActivated(*object);
        else
            _world.OnDeactivated(*object);
    }
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> result;
    result.reserve(_children.size());
    for (auto& c : _children) result.push_back(c.get());
    return result;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) {
        // Keeping the same parent still moves the object to the end. Among children, the count is
        // one more than the last index, and SetSiblingIndex clamps it.
        SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : _world.Roots().size()));
        return;
    }
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a loop
    // Read while the old parents are still linked; afterwards the pose would be worked out from
    // the new ones. Only position and rotation are carried over, not scale.
    Vector3 worldPosition = _transform.Position();
    Quaternion worldRotation = _transform.Rotation();
    _world.NoteStructureChange();
    _transform.MarkParentsChanged();  // the old parents lose it

    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        // Ownership must move into the local before the erase: erasing a filled entry would delete
        // this object in the middle of its own method.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = _world.ReleaseRoot(*this);
    }
    _parent = parent;
    _world.NoteMarksCleared();  // this subtree has new parents above it
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        _world.AdoptRoot(std::move(self));

    if (worldPositionStays) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
    }
    _transform.MarkParentsChanged();
    // Left to the end because it can run hooks, which must find the object already in its new
    // place.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

int GameObject::SiblingIndex() const {
    if (!_parent) return _world.RootIndex(*this);
    auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) {
        _world.SetRootIndex(*this, index);
        return;
    }
    _world.NoteStructureChange();
    _parent->_transform.MarkLayoutChanged();
    auto& siblings = _parent->_children;
    int current = SiblingIndex();
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index counts the siblings without this object, so it is clamped after the removal. Of 4
    // children 3 remain: index 9 becomes 3, the end, and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

bool GameObject::SetChildrenOrder(const std::vector<GameObject*>& order) {
    if (order.size() != _children.size()) return false;
    bool same = true;
    for (size_t i = 0; i < order.size() && same; ++i) same = order[i] == _children[i].get();
    if (same) return true;  // no structure change to report
    std::unordered_map<const GameObject*, size_t> current;
    current.reserve(_children.size());
    for (size_t i = 0; i < _children.size(); ++i) current.emplace(_children[i].get(), i);
    // Pointers are moved out of _children one at a time, so an empty entry there means "already
    // taken". For children A, B, C and the order A, A, C, the second A finds its entry empty; the
    // first is put back at index 0 and the call fails with nothing changed.
    std::vector<std::unique_ptr<GameObject>> sorted(_children.size());
    for (size_t i = 0; i < order.size(); ++i) {
        auto it = current.find(order[i]);
        if (it == current.end() || !_children[it->second]) {
            // Not a child, or named twice: put back what was taken.
            for (size_t j = 0; j < i; ++j) _children[current.at(order[j])] = std::move(sorted[j]);
            return false;
        }
        sorted[i] = std::move(_children[it->second]);
    }
    _children = std::move(sorted);
    _world.NoteStructureChange();
    _transform.MarkLayoutChanged();
    return true;
}

// Follows the first child that matches each name and does not go back: with two children "A", only
// the first is searched for "A/B". Children queued for destruction are passed over, so a
// replacement of the same name is found. An empty part, as after the slash in "A/", matches only a
// child with an empty name.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& child : current->_children)
            if (child->_name == part && !child->_destroyQueued) {
                next = child.get();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

// An object is not its own child here, which is why SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (GameObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    // Taken before the move empties the pointer. The world is told last, when the component knows
    // its object and is already in the list.
    Component& ref = *component;
    _world.NoteStructureChange();
    _transform.MarkSubtreeChanged();
    _components.push_back(std::move(component));
    _world.OnComponentAdded(ref);
}

}  // namespace Engine
