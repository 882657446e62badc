#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/core/signal.h"
#include "engine/core/type_tag.h"
#include "engine/core/world_sender.h"
#include "engine/io/app_paths.h"
#include "engine/io/preferences.h"
#include "engine/io/random.h"

namespace Engine {

// A template: builds an object tree under the root that Instantiate makes
// (named `name`). Builders only lay out objects and set references.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Where engine services run inside a frame, in this order:
//   input, main-thread queue (EarlyUpdate), Start calls, Update calls,
//   task and routine continuations (Continuations), delayed calls
//   (DelayedCalls), tweens (Tweens), LateUpdate calls, systems that act on
//   the frame's final state (PostLateUpdate: physics contacts, rendering),
//   destruction of objects and components queued in the frame, a scene load
//   that was asked for, and the preferences flush (EndOfFrame).
enum class FramePhase { EarlyUpdate, Continuations, DelayedCalls, Tweens, PostLateUpdate, EndOfFrame };

// An engine service that runs in the frame (scheduler, tweens, physics...).
// One instance per world, made on first use by World::System<T>().
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunPhase(FramePhase phase) {}
    // Before the objects of the old scene are destroyed by a scene load.
    virtual void OnSceneUnloading() {}
};

// The running engine: the scene tree, the frame loop and its services.
// Feature code reaches it through its components' GetWorld() or through
// World::Current(), which is explicit and per thread:
// - several worlds may live on one thread; at most one is current there;
// - a world is current while it builds a scene, runs a frame, runs its
//   components' hooks from outside a frame, and inside a World::Scope;
//   the one current before is current again afterwards, unless it has ended;
// - between those, the world made last on the thread is current until it
//   ends or another is made; when the current world ends, none is (an
//   earlier world is never brought back: it may have ended too);
// - no world is ever current on other threads: they reach a world through
//   its WorldSender.
// A world must end on the thread that made it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Makes `world` current on this thread while it lives.
    class Scope {
    public:
        explicit Scope(World& world) noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class World;
        World* _world;  // null once that world has ended
        Scope* _outer;
    };

    // The current world; throws InvalidOperationException where none is.
    static World& Current();
    static World* CurrentOrNull();

    // This world's identity, never reused by another world.
    WorldId Id() const { return _inbox->id; }
    // Reaches this world from any thread, knowing whether it still exists.
    WorldSender GetSender() const { return WorldSender(_inbox); }
    // Main thread: the actions posted through senders, for the main-thread queue.
    std::vector<std::function<void()>> TakePosted() { return _inbox->TakeAll(); }
    size_t PostedCount() const { return _inbox->Count(); }

    Clock& GetClock() { return _clock; }
    Input& GetInput() { return _input; }
    Screen& GetScreen() { return _screen; }
    AppPaths& Paths() { return _paths; }
    RandomSource& Random() { return _random; }
    Preferences& Prefs() { return _preferences; }
    // Reads the preferences file in the persistent data folder.
    void LoadPreferences();

    // A new active object at the end of the parent's children (or the roots).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a fresh tree from the template under `parent`. `beforeAwake` runs
    // on the new root after the whole tree is built and before any creation
    // hook of the new components (dependency injection uses it).
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr,
                            const std::function<void(GameObject&)>& beforeAwake = {});
    // Builds a scene with the builder. `sceneBuilt` listeners run after the
    // builder and before any creation hook, like `beforeAwake` above.
    void BuildScene(const std::function<void(World&)>& builder);
    Sink<World&> SceneBuilt() { return _sceneBuilt; }

    // Destruction happens at the end of the frame and takes the subtree.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Objects that a scene load keeps (with their subtrees).
    void KeepOnSceneLoad(GameObject& root);

    // Scenes by build index; LoadScene takes effect at the end of the frame,
    // destroying every object not kept and building the scene again.
    void RegisterScene(int index, std::function<void(World&)> builder);
    void LoadScene(int index);
    int ActiveSceneIndex() const { return _activeScene; }

    // Runs one frame.
    void Tick();
    // Runs n frames.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) Tick();
    }
    bool InFrame() const { return _inFrame; }
    // The main thread is the one that made the world; the frame loop and all
    // feature code run there. Safe to call from any thread.
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    std::thread::id MainThreadId() const { return _mainThread; }

    // Application going to the background (true) or returning (false).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }
    Sink<bool> ApplicationPauseChanged() { return _pauseChanged; }

    std::vector<GameObject*> Roots() const;
    // First component of the type in the scene, depth first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = true) const {
        for (auto& root : _roots)
            if (!root->_destroyQueued)
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = true) const {
        std::vector<T*> result;
        for (auto& root : _roots)
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) result.push_back(c);
        return result;
    }
    // By name, or by a path ending in "/name"; the first in depth-first order.
    GameObject* Find(const std::string& nameOrPath) const;

    template <class T>
    T& System() {
        auto it = _systemIndex.find(TypeTagOf<T>());
        if (it != _systemIndex.end()) return static_cast<T&>(*_systems[it->second]);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        _systemIndex[TypeTagOf<T>()] = _systems.size();
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = _systemIndex.find(TypeTagOf<T>());
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(_systems[it->second].get());
    }

    // Runs fn; an error that escapes is logged at exception level. Frame
    // steps and per-item callbacks run through it, so it wraps nothing.
    template <class Fn>
    static void RunGuarded(Fn&& fn) noexcept {
        try {
            fn();
        } catch (...) {
            LogCurrentError();
        }
    }
    // Logs the error being handled at exception level; never throws.
    static void LogCurrentError() noexcept;

    // Bumped whenever the tree's shape changes: objects made, moved, reordered,
    // activated, deactivated or destroyed, components added, enabled, disabled
    // or destroyed. Passes over the tree (the interface layout) skip work
    // while it stands still.
    uint64_t StructureVersion() const { return _structureVersion; }
    void NoteStructureChange() { ++_structureVersion; }
    // Transforms remember that they set their parents' change flags in the
    // current marking epoch, so that building a subtree does not walk to the
    // root for every object and component. It moves on whenever a flag is
    // cleared or an object changes parent.
    uint64_t MarkingEpoch() const { return _markingEpoch; }
    void NoteMarksCleared() { ++_markingEpoch; }
    // A component was enabled: a waiting one may now be ready for its first frame.
    void NoteComponentEnabled() { _startsChanged = true; }
    // A component's enabled flag, its per-frame hooks or its object's active state changed.
    void NoteRunnableChanged(Component& component);
    void NoteRunnableChanged(GameObject& object);

    // Component bookkeeping, called by GameObject.
    void OnComponentAdded(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    int RootIndex(const GameObject& object) const;
    void SetRootIndex(GameObject& object, int index);

private:
    void Wake(Component& component);
    void WakeSubtree(GameObject& object);
    void FlushPendingAwake();
    void RunStarts();
    void RunUpdates(bool late);
    void RunPhase(FramePhase phase);
    void DestroyQueued();
    void DestroyNow(GameObject& object);
    void CallOnDestroy(GameObject& object);
    void CallOnDestroy(Component& component);
    void DoSceneLoad();
    void BeginFrame();
    void CompactAwake();

    Clock _clock;
    Input _input;
    Screen _screen;
    AppPaths _paths;
    RandomSource _random;
    Preferences _preferences;

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _awake;         // woken components, in wake order; null when destroyed
    // Beside each woken component: the hooks it opted in to, started, runnable.
    std::vector<uint8_t> _frameFlags;
    size_t _startCursor = 0;  // in _awake: the first woken since the last pass of first-frame calls
    std::vector<Handle<Component>> _waitingStart;  // passed over by it (inactive or disabled), in wake order
    std::vector<Handle<Component>> _pendingAwake;  // made while creation hooks are held back
    std::vector<Handle<GameObject>> _destroyObjects;
    std::vector<Handle<Component>> _destroyComponents;
    int _holdAwake = 0;
    uint64_t _structureVersion = 1;
    uint64_t _markingEpoch = 1;
    bool _inFrame = false;
    bool _paused = false;
    bool _compactAwake = false;
    bool _startsChanged = false;  // something may have become ready to start since the last pass

    std::map<int, std::function<void(World&)>> _scenes;
    int _activeScene = 0;
    int _sceneToLoad = -1;

    std::vector<std::unique_ptr<FrameSystem>> _systems;
    std::unordered_map<TypeTag, size_t> _systemIndex;

    Signal<World&> _sceneBuilt;
    Signal<bool> _pauseChanged;
    const std::thread::id _mainThread = std::this_thread::get_id();
    std::shared_ptr<Detail::WorldInbox> _inbox;
};

}  // namespace Engine
