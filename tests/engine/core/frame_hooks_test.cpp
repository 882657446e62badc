// Per-frame hooks: classes that leave a hook as the base's stop being
// called for it, without changing who gets called for what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

class OnlyLate : public Engine::Component {
protected:
    void LateUpdate() override { g_calls->push_back("late"); }
};

class Middle : public Engine::Component {
protected:
    void Update() override { g_calls->push_back("middle"); }
};

// Inherits Update from Middle: still called.
class Derived : public Middle {
protected:
    void LateUpdate() override { g_calls->push_back("derived late"); }
};

class Quiet : public Engine::Component {};

TEST(FrameHooksTest, OverriddenHooksRunEveryFrameInWakeOrder) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Engine::World world;
    world.CreateObject("q").AddComponent<Quiet>();
    world.CreateObject("a").AddComponent<OnlyLate>();
    auto& b = world.CreateObject("b").AddComponent<Derived>();
    for (int frame = 0; frame < 3; ++frame) {
        calls.clear();
        world.Tick();
        EXPECT_EQ(calls, (std::vector<std::string>{"middle", "late", "derived late"})) << frame;
    }
    // Disabled, then enabled again: back in its place.
    b.SetEnabled(false);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
    b.SetEnabled(true);
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "late", "derived late"}));

    // Components made later, and the list compacted after a destruction.
    world.Destroy(world.Find("a")->GetComponent<OnlyLate>()->GetGameObject());
    world.CreateObject("c").AddComponent<OnlyLate>();
    world.Tick();
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "derived late", "late"}));
    g_calls = nullptr;
}


class Named : public Engine::Component {
public:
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

}  // namespace
