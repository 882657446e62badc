/*
 * Checks when a World calls the hooks of its components and when objects come to life and go.
 * Recorder components append "name.Hook" to the fixture's list, reached through a global pointer,
 * and the tests tick the world and compare the list with the expected order. Awake belongs to
 * creation or first activation, Start, Update and LateUpdate to a tick, and OnDestroy to the end
 * of the tick after Destroy. Further tests cover scene loads, lookup by path, parenting, the clock
 * and the end of the world itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Points to the list of the running test and is null between tests. TearDown clears it before the
// fixture's world is destroyed, so hooks that run then record nothing.
std::vector<std::string>* g_calls = nullptr;

// Records every hook as "name.Hook".
class Recorder : public Component {
public:
    // Flags for the two per-frame hooks overridden below; Awake, Start and OnDestroy are called
    // without one.
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update | FrameHooks::LateUpdate;

    explicit Recorder(std::string name) : _name(std::move(name)) {}
    // Optional actions for a test. They run inside the hook, after it has been recorded, so a test
    // can create, destroy or throw in the middle of a frame.
    std::function<void()> onStart, onUpdate;

protected:
    void Awake() override { Record("Awake"); }
    void Start() override {
        Record("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) {
        if (g_calls) g_calls->push_back(_name + "." + hook);
    }
    std::string _name;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    TestSupport::TestWorld test;
    // Refers into test, so it has to be declared after it.
    World& world = test.world;
};

TEST_F(LifecycleTest, SceneCreationCallsAllComeBeforeAnyFirstFrameCall) {
    world.BuildScene([](World& w) {
        w.CreateObject("a").AddComponent<Recorder>("a");
        w.CreateObject("b").AddComponent<Recorder>("b");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    calls.clear();
    world.Tick();
    // A tick goes phase by phase and not object by object: every Start, then every Update, then
    // every LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsInTheNextFrame) {
    auto& a = world.CreateObject("a").AddComponent<Recorder>("a");
    a.onStart = [&] { world.CreateObject("late").AddComponent<Recorder>("late"); };
    world.Tick();
    // The new object gets Awake at once, inside a's Start, but no Start or Update in this tick.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.Start", "late.Awake", "a.Update", "a.LateUpdate"}));
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "a.Update", "late.Update", "a.LateUpdate",
                                               "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateRunsBeforeAwakeHookAfterTheWholeTreeIsBuilt) {
    // A prefab is a name and a function that builds the tree under a given root. The root takes
    // the prefab's name, "Page".
    Prefab prefab{"Page", [](GameObject& root) {
                      root.AddComponent<Recorder>("root");
                      root.GetWorld().CreateObject("child", &root).AddComponent<Recorder>("child");
                  }};
    // This function runs between the building of the tree and its Awake calls. A child count of 1
    // shows that the child already exists by then.
    GameObject& root = world.Instantiate(prefab, nullptr, [&](GameObject& r) {
        calls.push_back("inject:" + std::to_string(r.ChildCount()));
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"inject:1", "root.Awake", "child.Awake"}));
    EXPECT_EQ(root.Name(), "Page");
    GameObject& second = world.Instantiate(prefab);
    EXPECT_NE(&second, &root) << "each instantiation gives a fresh tree";
}

TEST_F(LifecycleTest, DestructionIsDeferredAndTakesTheSubtreeOnce) {
    GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>("child");
    // The references dangle once the objects are destroyed; handles turn false instead, so they
    // can still be asked afterwards.
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<Recorder> childComponent(child.GetComponent<Recorder>());
    world.Tick();
    calls.clear();

    world.Destroy(parent);
    world.Destroy(child);  // already going with its parent
    EXPECT_TRUE(parentHandle) << "still alive until the end of the frame";
    world.Tick();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childComponent);
    // The child was to be destroyed twice, by its own call and with its parent, yet its hook must
    // run once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "parent.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(world.Roots().size(), 0u);
}

TEST_F(LifecycleTest, DestroyInsideUpdateKeepsTheFrameGoing) {
    auto& a = world.CreateObject("a").AddComponent<Recorder>("a");
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Recorder>("b");
    // a is updated before b, so b is marked for destruction before its own Update in the same
    // frame.
    a.onUpdate = [&] { world.Destroy(b); };
    world.Tick();
    // Being last in the list shows that destruction comes after the LateUpdate calls.
    EXPECT_EQ(calls.back(), "b.OnDestroy");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end()) << "b is still updated in that frame";
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenFirstActivated) {
    GameObject& o = world.CreateObject("o");
    // Switched off before the component is added, since on an active object Awake would run as
    // part of AddComponent.
    o.SetActive(false);
    o.AddComponent<Recorder>("o");
    world.Tick(3);
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    // Awake has run inside SetActive, with no tick; Start still waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake"}));
    world.Tick();
    EXPECT_EQ(calls[1], "o.Start");
    calls.clear();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(calls.empty()) << "Awake runs once";
}

TEST_F(LifecycleTest, InactiveParentStopsFrameCallsOfChildren) {
    GameObject& parent = world.CreateObject("parent");
    world.CreateObject("child", &parent).AddComponent<Recorder>("child");
    world.Tick();
    parent.SetActive(false);
    calls.clear();
    world.Tick();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(parent.Child(0).ActiveInHierarchy());
    // The child's own flag stays true. Only the parent's state makes it inactive in the hierarchy,
    // and that is enough to stop its frame calls.
    EXPECT_TRUE(parent.Child(0).ActiveSelf());
}

TEST_F(LifecycleTest, ErrorEscapingAHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    auto& a = world.CreateObject("a").AddComponent<Recorder>("a");
    world.CreateObject("b").AddComponent<Recorder>("b");
    // Thrown out of a's Update, with b still to be updated in the same phase. The Cyrillic text
    // also checks that the message reaches the log unchanged.
    a.onUpdate = [] { throw ArgumentException("Ключ MainMenu уже существует в словаре"); };
    world.Tick();
    auto exceptions = log.Entries(LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].kind, "argument");
    EXPECT_EQ(exceptions[0].message, "Ключ MainMenu уже существует в словаре");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end());
}

TEST_F(LifecycleTest, SceneLoadKeepsMarkedObjectsAndBuildsTheSceneAgain) {
    int builds = 0;
    // The function is kept under the number 0 and run again for each load.
    world.RegisterScene(0, [&](World& w) {
        ++builds;
        w.CreateObject("scene");
    });
    world.LoadScene(0);
    world.Tick();
    GameObject& kept = world.CreateObject("kept");
    world.KeepOnSceneLoad(kept);
    // Both loads make an object with the same name, so only a handle to the first one can show
    // that it was replaced.
    Handle<GameObject> firstScene(world.Find("scene"));
    world.LoadScene(0);
    world.Tick();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(firstScene);
    EXPECT_NE(world.Find("scene"), nullptr);
    EXPECT_NE(world.Find("kept"), nullptr);
}

TEST_F(LifecycleTest, FindsByNameAndPathSuffix) {
    GameObject& window = world.CreateObject("ConfirmWindow");
    world.CreateObject("AgreeButton", &world.CreateObject("Panel", &window));
    EXPECT_EQ(world.Find("AgreeButton")->Path(), "ConfirmWindow/Panel/AgreeButton");
    EXPECT_NE(world.Find("Panel/AgreeButton"), nullptr);
    // The part before the last slash has to match the parent's name. The button's parent is
    // "Panel", so this finds nothing.
    EXPECT_EQ(world.Find("Other/AgreeButton"), nullptr);
    EXPECT_EQ(window.Find("Panel/AgreeButton"), world.Find("AgreeButton"));
}

TEST_F(LifecycleTest, SetParentKeepsOrResetsWorldPosition) {
    GameObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& child = world.CreateObject("child");
    child.GetTransform().SetLocalPosition({1, 2, 3});
    // true keeps the world position, so the local x becomes 1 - 10 = -9.
    child.SetParent(&parent, true);
    EXPECT_EQ(child.GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Vector3{-9, 2, 3}));
    GameObject& other = world.CreateObject("other");
    other.GetTransform().SetLocalPosition({1, 2, 3});
    // false keeps the local position, so the world x becomes 10 + 1 = 11.
    other.SetParent(&parent, false);
    EXPECT_EQ(other.GetTransform().Position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&child, &other}));
}

TEST(ClockTest, VirtualClockAndTimeScale) {
    // Every tick moves this clock by 0.1 seconds and does not depend on real time. The first tick
    // is frame 0 at time 0.
    TestSupport::TestWorld test(0.1);
    World& world = test.world;
    world.Tick();
    EXPECT_EQ(world.GetClock().FrameCount(), 0);
    EXPECT_DOUBLE_EQ(world.GetClock().RealTime(), 0.0);
    EXPECT_FLOAT_EQ(world.GetClock().DeltaTime(), 0.1f) << "the first frame has a full step";
    world.GetClock().SetTimeScale(0);
    // Five steps of 0.1 bring the real time to 0.5, while a scale of 0 holds the game time at 0.
    world.Tick(5);
    EXPECT_DOUBLE_EQ(world.GetClock().RealTime(), 0.5);
    EXPECT_DOUBLE_EQ(world.GetClock().GameTime(), 0.0);
    EXPECT_FLOAT_EQ(world.GetClock().DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(world.GetClock().UnscaledDeltaTime(), 0.1f);
    world.GetClock().SetTimeScale(2);
    // One step at scale 2 adds 0.1 * 2 = 0.2 to a game time that was still 0.
    world.Tick();
    EXPECT_NEAR(world.GetClock().GameTime(), 0.2, 1e-9);
}

// Destruction hooks that make roots while the world ends: the new roots
// are destroyed too, and the list of roots is not walked while it grows.
class LeavesHeirs : public Component {
public:
    // Static because it is read after the world and all its components have gone; the test sets it
    // to 0 first.
    static inline int destroyed = 0;
    // Stays 0 on the heirs themselves, so they leave none of their own and the destruction comes
    // to an end.
    int heirs = 0;

protected:
    void OnDestroy() override {
        ++destroyed;
        for (int i = 0; i < heirs; ++i) GetWorld().CreateObject("heir").AddComponent<LeavesHeirs>();
    }
};

TEST(WorldEndTest, RootsMadeByDestructionHooksWhileTheWorldEndsAreDestroyedToo) {
    LeavesHeirs::destroyed = 0;
    {
        TestSupport::TestWorld test;
        // 64 new roots from each of 4 make the list of roots grow many times over while it is
        // being emptied; in all 4 + 256 = 260 components must go.
        for (int i = 0; i < 4; ++i) test.world.CreateObject("root").AddComponent<LeavesHeirs>().heirs = 64;
    }
    EXPECT_EQ(LeavesHeirs::destroyed, 4 + 4 * 64);
}

}  // namespace
