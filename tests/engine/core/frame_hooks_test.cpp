// Per-frame hooks: a component receives the hooks it opted in to (its class's
// FRAME_HOOKS, then SetFrameHooks), every frame in wake order, and no others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Engine::Component;
using Engine::FrameHooks;

std::vector<std::string>* g_calls = nullptr;

class OnlyLate : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::LateUpdate;

protected:
    void LateUpdate() override { g_calls->push_back("late"); }
};

class Middle : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

protected:
    void Update() override { g_calls->push_back("middle"); }
};

// Inherits Update from Middle and adds LateUpdate.
class Derived : public Middle {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update | FrameHooks::LateUpdate;

protected:
    void LateUpdate() override { g_calls->push_back("derived late"); }
};

// Overrides that call the base class's hook first.
class CallsComponentUpdate : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update | FrameHooks::LateUpdate;

protected:
    void Update() override {
        Component::Update();
        g_calls->push_back("calls base");
    }
    void LateUpdate() override {
        Component::LateUpdate();
        g_calls->push_back("calls base late");
    }
};

class ExtendsMiddle : public Middle {
protected:
    void Update() override {
        Middle::Update();
        g_calls->push_back("extends");
    }
};

class Quiet : public Component {};

TEST(FrameHooksTest, OptedInHooksRunEveryFrameInWakeOrderEvenWhenTheyCallTheBase) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Engine::World world;
    world.CreateObject("q").AddComponent<Quiet>();
    world.CreateObject("a").AddComponent<OnlyLate>();
    auto& b = world.CreateObject("b").AddComponent<Derived>();
    world.CreateObject("c").AddComponent<CallsComponentUpdate>();
    world.CreateObject("d").AddComponent<ExtendsMiddle>();
    const std::vector<std::string> all{"middle", "calls base", "middle", "extends",
                                       "late",   "derived late", "calls base late"};
    for (int frame = 0; frame < 3; ++frame) {
        calls.clear();
        world.Tick();
        EXPECT_EQ(calls, all) << frame;
    }
    // Disabled, then enabled again: back in its place.
    b.SetEnabled(false);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"calls base", "middle", "extends", "late", "calls base late"}));
    b.SetEnabled(true);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, all);

    // Components made later, and the list compacted after a destruction.
    world.Destroy(*world.Find("a"));
    world.Destroy(*world.Find("c"));
    world.CreateObject("e").AddComponent<OnlyLate>();
    world.Tick();
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "middle", "extends", "derived late", "late"}));
    g_calls = nullptr;
}

// A class with both hooks whose components choose at run time which they get.
class Switchable : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update | FrameHooks::LateUpdate;

    explicit Switchable(std::string name, FrameHooks initial = FrameHooks::None) : _name(std::move(name)) {
        SetFrameHooks(initial);
    }
    void Choose(FrameHooks hooks) { SetFrameHooks(hooks); }

protected:
    void Start() override { g_calls->push_back(_name + " start"); }
    void Update() override { g_calls->push_back(_name); }
    void LateUpdate() override { g_calls->push_back(_name + " late"); }

private:
    std::string _name;
};

TEST(FrameHooksTest, HooksChosenAtRunTimeFollowActivationAndEnabling) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Engine::World world;
    auto& idle = world.CreateObject("idle").AddComponent<Switchable>("idle");
    auto& both = world.CreateObject("both").AddComponent<Switchable>("both", FrameHooks::Update | FrameHooks::LateUpdate);
    EXPECT_EQ(idle.GetFrameHooks(), FrameHooks::None);
    EXPECT_EQ(both.GetFrameHooks(), FrameHooks::Update | FrameHooks::LateUpdate);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"idle start", "both start", "both", "both late"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> frame;
    };
    auto& idleObject = idle.GetGameObject();
    const std::vector<Step> steps{
        {"nothing opted in: never called", [] {}, {"both", "both late"}},
        {"opted in after its first frame", [&] { idle.Choose(FrameHooks::Update); }, {"idle", "both", "both late"}},
        {"opted in while inactive", [&] {
             idleObject.SetActive(false);
             idle.Choose(FrameHooks::LateUpdate);
         },
         {"both", "both late"}},
        {"activated again", [&] { idleObject.SetActive(true); }, {"both", "idle late", "both late"}},
        {"opted out while disabled", [&] {
             idle.SetEnabled(false);
             idle.Choose(FrameHooks::None);
         },
         {"both", "both late"}},
        {"enabled again, still opted out", [&] { idle.SetEnabled(true); }, {"both", "both late"}},
        {"the other opts out of one hook", [&] { both.Choose(FrameHooks::LateUpdate); }, {"both late"}},
    };
    for (const auto& step : steps) {
        step.change();
        calls.clear();
        world.Tick();
        EXPECT_EQ(calls, step.frame) << step.what;
    }

    // Opted in before its first frame, on an object made inactive: nothing
    // until it is activated, then its start and its hook in the same frame.
    auto& late = world.CreateObject("late");
    late.SetActive(false);
    late.AddComponent<Switchable>("c").Choose(FrameHooks::Update);
    both.Choose(FrameHooks::None);
    calls.clear();
    world.Tick();
    EXPECT_TRUE(calls.empty());
    late.SetActive(true);
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"c start", "c"}));
    g_calls = nullptr;
}

class Named : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    explicit Named(std::string name) : _name(std::move(name)) {}

protected:
    void Start() override { g_calls->push_back(_name + " start"); }
    void Update() override { g_calls->push_back(_name); }

private:
    std::string _name;
};

// Components that cannot start yet (inactive object or disabled) wait over
// idle frames, then start in wake order once ready; hierarchy changes stop and
// resume their updates on the very next frame.
TEST(FrameHooksTest, WaitingComponentsStartOnceReadyAndInactiveOnesStopUpdating) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Engine::World world;
    auto& parent = world.CreateObject("parent");
    auto& a = world.CreateObject("a", &parent).AddComponent<Named>("a");
    auto& b = world.CreateObject("b").AddComponent<Named>("b");
    b.SetEnabled(false);
    parent.SetActive(false);
    for (int frame = 0; frame < 3; ++frame) {
        calls.clear();
        world.Tick();
        EXPECT_TRUE(calls.empty()) << frame;
    }
    b.SetEnabled(true);
    parent.SetActive(true);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a start", "b start", "a", "b"}));

    // Moved under an inactive parent, then back to the root.
    auto& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    a.GetGameObject().SetParent(&hidden, false);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    a.GetGameObject().SetParent(nullptr, false);
    b.GetGameObject().SetActive(false);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    // A component made on an inactive object wakes only when it is activated.
    auto& late = world.CreateObject("late");
    late.SetActive(false);
    late.AddComponent<Named>("c");
    world.Tick();
    late.SetActive(true);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"c start", "a", "c"}));
}

// Opting in is checked when the code is compiled: AddComponent refuses a
// class that overrides a hook its FRAME_HOOKS does not name.
class Forgetful : public Component {
protected:
    void Update() override {}
};
class PrivateOverride final : public Component {
    void LateUpdate() override {}
};
class AddsLateUpdateWithoutSaying : public Middle {
protected:
    void LateUpdate() override {}
};
class NamesMoreThanItOverrides : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;
};
static_assert(Component::OverriddenFrameHooks<Quiet>() == FrameHooks::None);
static_assert(Component::OverriddenFrameHooks<Forgetful>() == FrameHooks::Update);
static_assert(Component::OverriddenFrameHooks<PrivateOverride>() == FrameHooks::LateUpdate);
static_assert(Component::OverriddenFrameHooks<ExtendsMiddle>() == FrameHooks::Update);
static_assert(Component::OverriddenFrameHooks<Derived>() == (FrameHooks::Update | FrameHooks::LateUpdate));
static_assert(!Component::DeclaresFrameHooks<Forgetful>());
static_assert(!Component::DeclaresFrameHooks<PrivateOverride>());
static_assert(!Component::DeclaresFrameHooks<AddsLateUpdateWithoutSaying>());
static_assert(Component::DeclaresFrameHooks<ExtendsMiddle>());  // inherits Middle's
static_assert(Component::DeclaresFrameHooks<NamesMoreThanItOverrides>());
static_assert(Component::DeclaresFrameHooks<Quiet>());

}  // namespace
