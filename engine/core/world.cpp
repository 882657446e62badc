/*
 * Owns the object tree and drives it through frames. Adding a component wakes it at once, or holds
 * it in _pendingAwake while a template or scene is being built; woken components get a row in
 * _awake with matching flags in _frameFlags, which the start and update passes scan. Hooks may
 * create, disable or destroy things at any point, so the passes work on handles, fixed bounds or
 * emptied queues. Destroy only queues; DestroyQueued later in Tick runs the hooks and frees the
 * objects, before a requested scene load. Errors from hooks are logged, and the pass goes on.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"

namespace Engine {
namespace {
// Per thread: the world made last (current outside any scope) and the
// innermost scope.
thread_local World* t_madeLast = nullptr;
thread_local World::Scope* t_innermost = nullptr;
std::atomic<WorldId> g_lastId{0};
// Beside each woken component: the per-frame hooks it has opted in to...
constexpr uint8_t WANTS_UPDATE = static_cast<uint8_t>(FrameHooks::Update);
constexpr uint8_t WANTS_LATE_UPDATE = static_cast<uint8_t>(FrameHooks::LateUpdate);
// ...whether it has had its first frame, so the update passes pass over the
// many that are still waiting without touching them...
constexpr uint8_t STARTED = 4;
// ...and whether it is enabled on an active object. NoteRunnableChanged keeps
// the hooks and this in step, so idle and inactive rows cost the passes nothing.
constexpr uint8_t RUNNABLE = 8;

// Takes a snapshot, so that hooks may add to or remove from the owned list while the caller walks
// it. An element freed meanwhile shows up as a null Get(), which the callers check.
template <class List>
auto HandlesOf(const List& owned) {
    using T = typename std::remove_reference_t<decltype(*owned.begin())>::element_type;
    std::vector<Handle<T>> result;
    result.reserve(owned.size());
    for (auto& p : owned) result.emplace_back(p.get());
    return result;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Expands to a whole try statement, so uses need no semicolon and can stand as the single
// statement under an if or else.
#define GUARDED(call)      \
    try {                  \
        call;              \
    } catch (...) {        \
        LogCurrentError(); \
    }

// Scopes form a linked list through the stack, so they must end in the reverse order of their
// creation; the destructor simply puts the outer one back.
World::Scope::Scope(World& world) noexcept : _world(&world), _outer(t_innermost) { t_innermost = this; }

World::Scope::~Scope() { t_innermost = _outer; }

// _mainThread is declared before _inbox in the class and is therefore already set when the inbox
// receives it. The id is incremented first, so the first world gets 1.
World::World() : _inbox(std::make_shared<Detail::WorldInbox>(++g_lastId, _mainThread)) {
    Detail::RegisterInbox(_inbox);
    t_madeLast = this;
}

World::~World() {
    {
        Scope scope(*this);
        // Destruction hooks may make roots: walk handles, not the list, and
        // again until a pass makes none.
        for (size_t walked = 0; walked != _roots.size();) {
            walked = _roots.size();
            for (auto& handle : HandlesOf(_roots))
                if (GameObject* root = handle.Get()) CallOnDestroy(*root);
        }
        // The objects go while the services still exist, so component destructors can still reach
        // them.
        _roots.clear();
        // Last made, first gone: a service may rely on those made before it (a
        // client thread posts to the main-thread queue until it is joined).
        while (!_systems.empty()) {
            size_t last = _systems.size() - 1;
            // The index entry goes first, so that FindSystem returns null for a service whose
            // destructor is running instead of using a position that is no longer valid.
            std::erase_if(_systemIndex, [last](const auto& entry) { return entry.second == last; });
            _systems.pop_back();
        }
    }
    // From here on nothing reaches this world: posts are dropped, and this
    // thread forgets it wherever it was current.
    Detail::UnregisterInbox(_inbox->id);
    // Held in a local so that whatever Close hands back is released at the end of the destructor,
    // after this thread has stopped treating the world as current.
    auto dropped = _inbox->Close();
    if (t_madeLast == this) t_madeLast = nullptr;
    for (Scope* scope = t_innermost; scope; scope = scope->_outer)
        if (scope->_world == this) scope->_world = nullptr;
}

// An open scope decides even when its world has ended and its pointer is null; there is no
// fallback to the world made last in that case.
World* World::CurrentOrNull() { return t_innermost ? t_innermost->_world : t_madeLast; }

World& World::Current() {
    World* world = CurrentOrNull();
    if (!world) throw InvalidOperationException("No world is current on this thread");
    return *world;
}


void World::LogCurrentError() noexcept {
    try {
        Log::Exception(std::current_exception());
    } catch (...) {
        // Nothing is left to report it with.
    }
}

void World::LoadPreferences() {
    _preferences = Preferences(CombinePath(_paths.persistentDataFolder, "preferences.json"));
}

// The reference is taken before ownership moves into the tree and stays valid, because the object
// itself stays where it was allocated. The active state is copied from the parent before the
// builder can add components, since OnComponentAdded reads it to decide whether to wake them.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    NoteStructureChange();
    if (parent) {
        object->_parent = parent;
        object->_activeInHierarchy = parent->_activeInHierarchy;
        if (parent->_children.empty()) parent->_children.reserve(4);  // one allocation for a few children
        parent->_children.push_back(std::move(object));
        ref._transform.MarkParentsChanged();
    } else {
        _roots.push_back(std::move(object));
    }
    return ref;
}

GameObject& World::Instantiate(const Prefab& prefab, GameObject* parent,
                               const std::function<void(GameObject&)>& beforeAwake) {
    Scope scope(*this);
    // A counter rather than a flag, because builders may instantiate other templates. A nested
    // call raises it from 1 to 2 and back to 1, which flushes nothing; the outermost call reaches
    // 0 and wakes everything together, once all references are set.
    ++_holdAwake;
    GameObject* root = &CreateObject(prefab.name, parent);
    try {
        if (prefab.build) prefab.build(*root);
        if (beforeAwake) beforeAwake(*root);
    } catch (...) {
        // The count must come down on the error path too, or later components would be held back
        // for good.
        --_holdAwake;
        throw;
    }
    --_holdAwake;
    if (_holdAwake == 0) FlushPendingAwake();
    return *root;
}

void World::BuildScene(const std::function<void(World&)>& builder) {
    Scope scope(*this);
    ++_holdAwake;
    std::exception_ptr error;
    try {
        builder(*this);
        // Emitted while waking is still held back, so listeners can set up the new objects before
        // their Awake calls.
        _sceneBuilt.Emit(*this);
    } catch (...) {
        error = std::current_exception();
    }
    --_holdAwake;
    // What was built before an error wakes all the same: nothing is left
    // half made, waiting for a flush that may never come.
    if (_holdAwake == 0) FlushPendingAwake();
    if (error) std::rethrow_exception(error);
}

void World::OnComponentAdded(Component& component) {
    Scope scope(*this);
    if (_holdAwake > 0) {
        _pendingAwake.emplace_back(&component);
        return;
    }
    // A component on an inactive object is left unwoken here; OnActivated wakes it when the object
    // becomes active.
    if (component._gameObject->ActiveInHierarchy()) Wake(component);
}

// The list is swapped out first, so hooks can queue new components without disturbing the loop. A
// component can be listed twice, when added and again when its object is activated during the
// hold; the _awoken test lets only the first entry through. Those on inactive objects are dropped
// and wait for OnActivated.
void World::FlushPendingAwake() {
    std::vector<Handle<Component>> pending;
    pending.swap(_pendingAwake);
    for (auto& handle : pending) {
        Component* c = handle.Get();
        if (c && !c->_awoken && !c->_destroyQueued && c->_gameObject->ActiveInHierarchy()) Wake(*c);
    }
    // The list keeps its room for the next template, unless a hook has
    // started a new one meanwhile.
    pending.clear();
    if (_pendingAwake.empty()) _pendingAwake.swap(pending);
}

// The row in both lists must exist before NoteRunnableChanged, which finds the component by its
// index, and before Awake, which may disable or destroy it. The handle and the repeated tests then
// skip OnEnable for a component that did not survive Awake or is no longer active.
void World::Wake(Component& component) {
    component._awoken = true;
    component._awakeIndex = _awake.size();
    _awake.push_back(&component);
    _frameFlags.push_back(0);
    NoteRunnableChanged(component);
    _startsChanged = true;
    Handle<Component> alive(&component);
    GUARDED(component.Awake())
    if (alive && component._enabled && component._gameObject->ActiveInHierarchy()) GUARDED(component.OnEnable())
}

void World::OnActivated(GameObject& object) {
    Scope scope(*this);
    _startsChanged = true;
    if (_holdAwake > 0) {
        for (auto& c : object._components)
            if (!c->_awoken) _pendingAwake.emplace_back(c.get());
        return;
    }
    std::vector<Handle<Component>> components = HandlesOf(object._components);
    for (auto& handle : components) {
        Component* c = handle.Get();
        // The handle is tested before the object is read, because a hook may have freed the object
        // together with its components. The active state is read again each time, since an earlier
        // hook may have deactivated the object.
        if (!c || c->_destroyQueued || !object.ActiveInHierarchy()) continue;
        if (!c->_awoken)
            Wake(*c);
        else if (c->_enabled)
            GUARDED(c->OnEnable())
    }
}

void World::OnDeactivated(GameObject& object) {
    Scope scope(*this);
    std::vector<Handle<Component>> components = HandlesOf(object._components);
    for (auto& handle : components)
        if (Component* c = handle.Get(); c && c->_awoken && c->_enabled && !c->_destroyed) GUARDED(c->OnDisable())
}

// Only marks and queues; the object stays in the tree until DestroyQueued or an earlier removal.
// The flag makes a repeated call harmless.
void World::Destroy(GameObject& object) {
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    NoteStructureChange();
    object._transform.MarkParentsChanged();
    _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    NoteStructureChange();
    // Unlike a destroyed object, a destroyed component changes the object that holds it, so that
    // object's own flags are set as well as its parents'.
    component._gameObject->_transform.MarkSubtreeChanged();
    _destroyComponents.emplace_back(&component);
}

void World::KeepOnSceneLoad(GameObject& root) {
    // DoSceneLoad reads the flag on roots only, so it goes on the topmost ancestor and keeps that
    // whole tree.
    GameObject* top = &root;
    while (top->_parent) top = top->_parent;
    top->_keepOnSceneLoad = true;
}

void World::RegisterScene(int index, std::function<void(World&)> builder) { _scenes[index] = std::move(builder); }

// Only the last index asked for before the load step counts. A negative one cancels the request,
// as Tick loads from 0 upwards.
void World::LoadScene(int index) { _sceneToLoad = index; }

void World::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    Scope scope(*this);
    _paused = paused;
    // The bound is taken once, so components woken by these hooks are not called in this round.
    // Access is by index because waking one may move the list's storage.
    size_t n = _awake.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _awake[i];
        if (c && !c->_destroyed && c->IsActiveAndEnabled()) GUARDED(c->OnApplicationPause(paused))
    }
    GUARDED(_pauseChanged.Emit(paused))
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> result;
    for (auto& r : _roots) result.push_back(r.get());
    return result;
}

GameObject* World::Find(const std::string& nameOrPath) const {
    // The leading slash makes matches begin at a whole name: "Menu/Play" finds the path
    // "Canvas/Menu/Play", whose last 10 characters are "/Menu/Play", but not "SubMenu/Play".
    std::string suffix = "/" + nameOrPath;
    std::vector<GameObject*> stack;
    // Pushed in reverse so that the first root is popped first; children are pushed the same way
    // below, which gives depth-first order without recursion.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->_destroyQueued) {
            if (o->_name == nameOrPath) return o;
            if (nameOrPath.find('/') != std::string::npos) {
                std::string path = o->Path();
                if (path == nameOrPath ||
                    (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0))
                    return o;
            }
        }
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(std::move(object));
    else
        _roots.insert(_roots.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it == _roots.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise delete the object.
    auto released = std::move(*it);
    _roots.erase(it);
    return released;
}

int World::RootIndex(const GameObject& object) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == &object) return static_cast<int>(i);
    return -1;
}

void World::SetRootIndex(GameObject& object, int index) {
    NoteStructureChange();
    auto self = ReleaseRoot(object);
    if (!self) return;
    // Clamped after the removal, against the shorter list: with three roots, index 5 becomes 2,
    // which puts the object last.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, std::move(self));
}

// Every step contains its errors: one that escapes is logged at exception
// level and the rest of the frame runs, the preferences flush included.
void World::Tick() {
    Scope scope(*this);
    _inFrame = true;
    RunGuarded([this] { BeginFrame(); });
    RunPhase(FramePhase::EarlyUpdate);
    RunGuarded([this] { RunStarts(); });
    RunGuarded([this] { RunUpdates(false); });
    RunPhase(FramePhase::Continuations);
    RunPhase(FramePhase::DelayedCalls);
    RunPhase(FramePhase::Tweens);
    RunGuarded([this] { RunUpdates(true); });
    RunPhase(FramePhase::PostLateUpdate);
    // Runs after the last update pass and the PostLateUpdate systems, so both still see objects
    // queued in this frame. The load follows, so it starts from a tree without them.
    RunGuarded([this] { DestroyQueued(); });
    if (_sceneToLoad >= 0) RunGuarded([this] { DoSceneLoad(); });
    RunPhase(FramePhase::EndOfFrame);
    // Rows move only here, after the start and update passes, which rely on stable indices.
    RunGuarded([this] { CompactAwake(); });
    RunGuarded([this] { _preferences.FlushWhenDue(_clock.RealTime()); });
    _inFrame = false;
}

void World::BeginFrame() {
    // The clock goes first, because the log stamp on the next line reads the new frame count and
    // time.
    _clock.BeginFrame(_clock.IsVirtual() ? 0.0 : SteadySeconds());
    Log::SetStamp(_clock.FrameCount(), _clock.RealTime());
    _input.BeginFrame();
}

// Closes the gaps left by destroyed components, keeping wake order and the back index of each
// component. The cursor moves by the gaps before it: for rows A, null, B, C and cursor 3, two rows
// are kept before it, so it becomes 2, where C now stands.
void World::CompactAwake() {
    if (_compactAwake) {
        size_t kept = 0;
        size_t keptBeforeCursor = 0;
        for (size_t i = 0; i < _awake.size(); ++i) {
            if (!_awake[i]) continue;
            if (i < _startCursor) ++keptBeforeCursor;
            _awake[kept] = _awake[i];
            _frameFlags[kept] = _frameFlags[i];
            _awake[kept]->_awakeIndex = kept;
            ++kept;
        }
        _awake.resize(kept);
        _frameFlags.resize(kept);
        _startCursor = keptBeforeCursor;
        _compactAwake = false;
    }
}

void World::RunPhase(FramePhase phase) {
    // The size is read on each step, so a service first made during this phase still runs in it.
    for (size_t i = 0; i < _systems.size(); ++i) GUARDED(_systems[i]->RunPhase(phase))
}

void World::NoteRunnableChanged(Component& component) {
    size_t i = component._awakeIndex;
    // Lets through only a component that still holds its row; one not yet woken, or already
    // destroyed, has no flags to update.
    if (i >= _awake.size() || _awake[i] != &component) return;
    const bool runnable = component._enabled && component._gameObject->_activeInHierarchy;
    // STARTED is carried over because it records history, while the other bits are rebuilt from
    // the component's present state. A started component without hooks goes from 12 to 4 when
    // disabled.
    _frameFlags[i] = static_cast<uint8_t>((_frameFlags[i] & STARTED) | static_cast<uint8_t>(component._frameHooks) |
                                          (runnable ? RUNNABLE : 0));
}

void World::NoteRunnableChanged(GameObject& object) {
    for (auto& c : object._components) NoteRunnableChanged(*c);
}

void World::RunStarts() {
    // Components still waiting from the last pass (inactive or disabled) can
    // only become ready through a wake, an activation or an enable, so the
    // list is walked again only after one of those. They come first, then
    // those woken since the last pass, in wake order; the ones woken by these
    // Start calls have theirs in the next frame.
    if (!_startsChanged) return;
    // Cleared before the calls, so that a wake or enable inside a Start sets it again and the next
    // frame looks once more.
    _startsChanged = false;
    std::vector<Handle<Component>> waiting;
    auto start = [&](Component* c) {
        if (c->_destroyed || c->_started || c->_destroyQueued) return;
        if (!c->_enabled || !c->_gameObject->_activeInHierarchy) {
            waiting.emplace_back(c);
            return;
        }
        // Both marks are set before the call, so a Start that throws is not repeated, and the
        // component can have its first Update in this same frame.
        c->_started = true;
        if (c->_awakeIndex < _awake.size() && _awake[c->_awakeIndex] == c) _frameFlags[c->_awakeIndex] |= STARTED;
        GUARDED(c->Start())
    };
    std::vector<Handle<Component>> earlier;
    earlier.swap(_waitingStart);
    for (auto& handle : earlier)
        if (Component* c = handle.Get()) start(c);
    const size_t woken = _awake.size();
    for (size_t i = _startCursor; i < woken; ++i)
        if (Component* c = _awake[i]) start(c);
    _startCursor = woken;
    _waitingStart = std::move(waiting);
}

void World::RunUpdates(bool late) {
    // A row is due only when all these bits are set: a component that is started but disabled
    // holds 4 without 8 and is passed over, whatever its hooks.
    const uint8_t due = (late ? WANTS_LATE_UPDATE : WANTS_UPDATE) | STARTED | RUNNABLE;
    const size_t n = _awake.size();
    for (size_t i = 0; i < n; ++i) {
        // Most rows are skipped: a tight scan of the flags alone. The lists
        // may grow (and move) during a hook, so it looks them up after each.
        const uint8_t* flags = _frameFlags.data();
        while (i < n && (flags[i] & due) != due) ++i;
        if (i == n) break;
        Component* c = _awake[i];
        if (!c || !c->_started || c->_destroyed || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
        if (late) {
            GUARDED(c->LateUpdate())
        } else {
            GUARDED(c->Update())
        }
    }
}

// Repeats until both queues stay empty, because destruction hooks may queue more. Each round
// empties a queue before walking it, runs the hooks of all queued objects, and only then unlinks
// them, so those hooks can still find the other objects of the round.
void World::DestroyQueued() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& handle : components) {
            Component* c = handle.Get();
            if (!c) continue;
            CallOnDestroy(*c);
            NoteStructureChange();
            c->_gameObject->_transform.MarkSubtreeChanged();
            auto& list = c->_gameObject->_components;
            // Searched for after the hooks have run, since they may have changed the list; erasing
            // the entry frees the component.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& handle : objects)
            if (GameObject* o = handle.Get()) CallOnDestroy(*o);
        // Unlink in one pass per parent, so destroying many siblings stays linear.
        std::vector<GameObject*> parents;
        bool roots = false;
        for (auto& handle : objects) {
            GameObject* o = handle.Get();
            if (!o || o->_unlinkQueued) continue;
            o->_unlinkQueued = true;
            NoteStructureChange();
            o->_transform.MarkParentsChanged();
            if (o->_parent)
                parents.push_back(o->_parent);
            else
                roots = true;
        }
        auto unlink = [](std::vector<std::unique_ptr<GameObject>>& list) {
            list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return c->_unlinkQueued; }), list.end());
        };
        // Siblings queued together list the same parent several times; sorting brings the repeats
        // side by side, so that unique can drop them.
        std::sort(parents.begin(), parents.end());
        parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
        // A parent that is itself being unlinked goes with its children, so
        // unlink the deepest first by checking liveness through handles.
        std::vector<Handle<GameObject>> parentHandles(parents.begin(), parents.end());
        for (auto& handle : parentHandles)
            if (GameObject* p = handle.Get()) unlink(p->_children);
        if (roots) unlink(_roots);
    }
}

void World::DestroyNow(GameObject& object) {
    Handle<GameObject> alive(&object);
    CallOnDestroy(object);
    // A hook may already have removed the object, in which case the reference must not be touched
    // again.
    if (!alive) return;
    object._unlinkQueued = true;
    NoteStructureChange();
    object._transform.MarkParentsChanged();
    if (object._parent) {
        auto& siblings = object._parent->_children;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [](auto& c) { return c->_unlinkQueued; }),
                       siblings.end());
    } else {
        _roots.erase(std::remove_if(_roots.begin(), _roots.end(), [](auto& c) { return c->_unlinkQueued; }),
                     _roots.end());
    }
}

// Runs the hooks of the object's own components before those of its children, and frees nothing
// itself; the callers remove the tree afterwards. Setting the flag first turns a Destroy call from
// one of these hooks into a no-op.
void World::CallOnDestroy(GameObject& object) {
    object._destroyQueued = true;
    std::vector<Handle<Component>> components = HandlesOf(object._components);
    for (auto& handle : components)
        if (Component* c = handle.Get()) CallOnDestroy(*c);
    std::vector<Handle<GameObject>> children = HandlesOf(object._children);
    for (auto& handle : children)
        if (GameObject* child = handle.Get()) CallOnDestroy(*child);
}

void World::CallOnDestroy(Component& component) {
    if (component._destroyed) return;
    // Set before the hooks, so that a nested destruction returns early and each component gets its
    // hooks at most once.
    component._destroyed = true;
    component._destroyQueued = true;
    if (component._awakeIndex < _awake.size() && _awake[component._awakeIndex] == &component) {
        // The row is nulled rather than erased, because a pass may be scanning the list right now;
        // CompactAwake closes the gap later.
        _awake[component._awakeIndex] = nullptr;
        _compactAwake = true;
    }
    // A component that was not woken gets neither hook, and OnDisable comes only where it was
    // enabled on an active object. Attachments below are told in either case.
    if (component._awoken) {
        if (component._enabled && component._gameObject->ActiveInHierarchy()) GUARDED(component.OnDisable())
        GUARDED(component.OnDestroy())
    }
    for (ComponentAttachment* a = component.Attachments(); a; a = a->Next()) a->OnOwnerDestroyed();
}

void World::DoSceneLoad() {
    int index = _sceneToLoad;
    // Reset before the builder runs, so that a LoadScene call made during the load survives until
    // the next frame.
    _sceneToLoad = -1;
    auto it = _scenes.find(index);
    if (it == _scenes.end()) {
        Log::Error("Scene " + std::to_string(index) + " is not registered");
        return;
    }
    for (auto& system : _systems) GUARDED(system->OnSceneUnloading())
    std::vector<Handle<GameObject>> doomed;
    // Collected as handles before anything is destroyed, because hooks may change the list of
    // roots or free one that is still to come.
    for (auto& root : _roots)
        if (!root->_keepOnSceneLoad) doomed.emplace_back(root.get());
    for (auto& handle : doomed)
        if (GameObject* o = handle.Get()) DestroyNow(*o);
    // Set before building, so that the builder and the creation hooks already read the new index.
    _activeScene = index;
    BuildScene(it->second);
}

#undef GUARDED

}  // namespace Engine
