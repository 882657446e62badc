#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace Engine {

class IInjectable;

// The readable name of a type ("PageOpener", "Engine::Button").
std::string ReadableTypeName(const std::type_info& type);

// The world's dependency-injection container (World::System<DiContainer>()).
// It holds single-instance bindings by type and supplies itself for
// DiContainer. Make it before the scene is built or inside the scene builder:
// from then on, every World::BuildScene runs the scene's Installer components
// and then injects every IInjectable component of the scene (inactive objects
// included), all before any Awake of the scene.
//
// Errors: resolving a type without a binding, or a scene binding whose
// component is not in the scene, throws InvalidOperationException naming the
// type ("Unable to resolve PageOpener: no binding for this type").
class DiContainer : public FrameSystem {
public:
    explicit DiContainer(World& world);
    ~DiContainer() override;

    World& GetWorld() const { return _world; }

    // Binds T to the first component of type T in the scene (inactive objects
    // included), found at the first Resolve and kept from then on; looked up
    // again if that component has been destroyed (after a scene load).
    // Binding a type again replaces the earlier binding.
    template <class T>
    void BindSingleFromScene() {
        Handle<T> cached;
        Bind(typeid(T), [cached](World& world) mutable -> void* {
            if (!cached) cached = world.FindObjectOfType<T>(true);
            return cached.Get();
        });
    }

    // Binds T to an object the caller owns. A scene object (component) is
    // watched: once destroyed, resolving it fails.
    template <class T>
    void BindInstance(T& instance) {
        if constexpr (std::is_base_of_v<LiveObject, T>) {
            Handle<T> handle(instance);
            Bind(typeid(T), [handle](World&) -> void* { return handle.Get(); });
        } else {
            T* pointer = &instance;
            Bind(typeid(T), [pointer](World&) -> void* { return pointer; });
        }
    }

    template <class T>
    bool HasBinding() const {
        return std::is_same_v<T, DiContainer> || _bindings.count(std::type_index(typeid(T))) > 0;
    }
    void Unbind(const std::type_info& type);

    // The bound instance; throws InvalidOperationException naming the type.
    template <class T>
    T& Resolve() {
        if constexpr (std::is_same_v<T, DiContainer>) {
            return *this;
        } else {
            return *static_cast<T*>(ResolveRaw(typeid(T)));
        }
    }
    // The bound instance, or nullptr when there is no binding or no instance.
    template <class T>
    T* TryResolve() {
        if constexpr (std::is_same_v<T, DiContainer>) {
            return this;
        } else {
            return static_cast<T*>(TryResolveRaw(typeid(T)));
        }
    }

    // Calls Inject on every IInjectable component of the tree, depth first,
    // inactive objects included. An error from a component's Inject is passed
    // on to the caller; components after it are not injected.
    void Inject(GameObject& tree);
    // The same over every root of the scene.
    void InjectScene();
    // Runs every Installer of the scene (depth first), then InjectScene().
    // World::BuildScene does this by itself; call it only for a scene built
    // without BuildScene.
    void InstallAndInjectScene();

    // Builds the template under `parent` and injects the new tree before any
    // creation hook of its components runs. If injection fails the new tree
    // is destroyed (at the end of the frame, without its hooks) and the
    // error is passed on.
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

private:
    using Resolver = std::function<void*(World&)>;
    void CollectInjectables(GameObject& object, std::vector<std::pair<Handle<Component>, IInjectable*>>& out);
    void Bind(const std::type_info& type, Resolver resolver);
    void* ResolveRaw(const std::type_info& type);
    void* TryResolveRaw(const std::type_info& type);

    struct Binding {
        std::string typeName;
        Resolver resolve;
    };

    World& _world;
    std::map<std::type_index, Binding> _bindings;
    Connection _sceneBuilt;
};

}  // namespace Engine
