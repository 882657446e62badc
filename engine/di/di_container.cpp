/*
 * Maps a C++ type to a resolver callback and uses that table to hand instances to scene
 * components. Each resolve runs the callback against the world again, so how long an instance is
 * kept is up to the binding. The world's SceneBuilt signal starts the installers, which fill the
 * table before injection reads it, and Instantiate injects a new tree from inside the world's own
 * creation call.
 */
#include "engine/di/di_container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/di/injectable.h"
#include "engine/di/installer.h"
#include "engine/io/exceptions.h"

namespace Engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must go to free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

DiContainer::DiContainer(World& world) : _world(world) {
    _sceneBuilt = _world.SceneBuilt().Connect([this](World&) { InstallAndInjectScene(); });
}

DiContainer::~DiContainer() = default;

void DiContainer::Bind(const std::type_info& type, Resolver resolver) {
    // The name is stored for ResolveRaw's error when the binding exists but yields no instance.
    _bindings[std::type_index(type)] = Binding{ReadableTypeName(type), std::move(resolver)};
}

void DiContainer::Unbind(const std::type_info& type) { _bindings.erase(std::type_index(type)); }

void* DiContainer::TryResolveRaw(const std::type_info& type) {
    auto it = _bindings.find(std::type_index(type));
    return it == _bindings.end() ? nullptr : it->second.resolve(_world);
}

void* DiContainer::ResolveRaw(const std::type_info& type) {
    auto it = _bindings.find(std::type_index(type));
    if (it == _bindings.end())
        throw InvalidOperationException("Unable to resolve " + ReadableTypeName(type) + ": no binding for this type");
    void* instance = it->second.resolve(_world);
    if (!instance)
        throw InvalidOperationException("Unable to resolve " + it->second.typeName +
                                        ": no instance of this type in the scene");
    return instance;
}

void DiContainer::Inject(GameObject& tree) {
    // Collected first: an Inject may not add components, but the list must not
    // shift under us if it does.
    std::vector<std::pair<Handle<Component>, IInjectable*>> targets;
    CollectInjectables(tree, targets);
    // An earlier Inject may have destroyed this component; the handle then tests false and the raw
    // interface pointer, which would dangle, is not touched.
    for (auto& [handle, injectable] : targets)
        if (handle) injectable->Inject(*this);
}

// Appends an object's own components before those of its children, so a parent is injected ahead
// of its subtree.
void DiContainer::CollectInjectables(GameObject& object, std::vector<std::pair<Handle<Component>, IInjectable*>>& out) {
    for (auto& component : object.Components())
        if (!component->IsDestroyQueued())
            if (auto* injectable = component->As<IInjectable>()) out.emplace_back(component.get(), injectable);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectInjectables(object.Child(i), out);
}

void DiContainer::InjectScene() {
    for (GameObject* root : _world.Roots())
        if (!root->IsDestroyQueued()) Inject(*root);
}

void DiContainer::InstallAndInjectScene() {
    // If two installers bind the same type, the one run later wins, because Bind overwrites the
    // entry.
    for (Installer* installer : _world.FindObjectsOfType<Installer>(true)) installer->InstallBindings(*this);
    InjectScene();
}

GameObject& DiContainer::Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* made = nullptr;
    try {
        return _world.Instantiate(prefab, parent, [this, &made](GameObject& root) {
            made = &root;
            Inject(root);
        });
    } catch (...) {
        // A half-injected tree must never wake: its components are queued for
        // destruction before the world lets creation hooks run.
        if (made) {
            for (Component* component : made->GetComponentsInChildren<Component>(true)) _world.Destroy(*component);
            _world.Destroy(*made);
        }
        throw;
    }
}

}  // namespace Engine
