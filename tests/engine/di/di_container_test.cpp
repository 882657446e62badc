/*
 * Tests the container that supplies components with the objects they depend on. An installer makes
 * the bindings, each injectable component then fetches what it needs through Resolve in its
 * Inject, and only after that do the creation hooks run. Installer and consumers write to one
 * shared journal, which is how the tests compare this order for a whole scene and for a prefab.
 * Other tests cover missing bindings, failed injection, scene loads and instances that are
 * destroyed after being bound.
 */
#include "engine/di/di_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/di/injectable.h"
#include "engine/di/installer.h"
#include "engine/io/exceptions.h"
#include "tests/support/test_world.h"

namespace {

using Engine::DiContainer;
using Engine::GameObject;

// What happened, in order, across every component of a test.
using Journal = std::vector<std::string>;

class Service : public Engine::Component {
public:
    std::string label;
};

// Has no binding unless a test makes one, so resolving it fails.
class Unbound : public Engine::Component {};

// Notes its injection and its creation hooks, and whether the service was
// there when Awake ran.
class Consumer : public Engine::Component, public Engine::IInjectable {
public:
    explicit Consumer(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    void Inject(DiContainer& container) override {
        _service = &container.Resolve<Service>();
        injectedContainer = &container.Resolve<DiContainer>();
        _journal.push_back(_name + ".Inject");
    }
    Service* service() const { return _service.Get(); }
    DiContainer* injectedContainer = nullptr;
    bool serviceAtAwake = false;

protected:
    void Awake() override {
        // Set in Awake and read by the test later: it tells whether Inject had already supplied
        // the service at that moment.
        serviceAtAwake = static_cast<bool>(_service);
        _journal.push_back(_name + ".Awake");
    }
    void Start() override { _journal.push_back(_name + ".Start"); }

private:
    Journal& _journal;
    std::string _name;
    Engine::Handle<Service> _service;
};

class NeedsUnbound : public Engine::Component, public Engine::IInjectable {
public:
    // Throws in the tests, as Unbound has no binding there, which makes the injection of the whole
    // tree fail.
    void Inject(DiContainer& container) override { container.Resolve<Unbound>(); }
    // Static, so that it can be read after the objects are gone.
    static inline int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class ServiceInstaller : public Engine::Installer {
public:
    explicit ServiceInstaller(Journal& journal) : _journal(journal) {}
    void InstallBindings(DiContainer& container) override {
        // Binds the type without needing an instance yet. The scene is searched when something
        // resolves it, so the service can be created after the installer object.
        container.BindSingleFromScene<Service>();
        _journal.push_back("Installer");
    }

private:
    Journal& _journal;
};

class DiContainerTest : public ::testing::Test {
protected:
    // The container belongs to the world, one for each test. test is declared before it, so the
    // world already exists when this runs.
    DiContainerTest() : container(world().System<DiContainer>()) {}
    Engine::World& world() { return test.world; }

    // A scene: the installer, the service on an inactive object, two consumers.
    void BuildScene(const std::string& label) {
        world().BuildScene([this, label](Engine::World& w) {
            w.CreateObject("Context").AddComponent<ServiceInstaller>(journal);
            auto& first = w.CreateObject("First");
            first.AddComponent<Consumer>(journal, "First");
            auto& hidden = w.CreateObject("Hidden");
            // Inactive before the service is added: the service must be found although its object
            // takes no part in the frame.
            hidden.SetActive(false);
            hidden.AddComponent<Service>().label = label;
            // A child of First, so injection has to go down the tree and not stop at the roots.
            w.CreateObject("Second", &first).AddComponent<Consumer>(journal, "Second");
        });
    }

    TestSupport::TestWorld test;
    DiContainer& container;
    Journal journal;
};

TEST_F(DiContainerTest, SceneIsInstalledAndInjectedBeforeAnyCreationHook) {
    BuildScene("scene");
    // The hooks up to Awake belong to BuildScene; this tick adds the two Start entries.
    world().Tick();
    EXPECT_EQ(journal, (Journal{"Installer", "First.Inject", "Second.Inject", "First.Awake", "Second.Awake",
                                "First.Start", "Second.Start"}));
    auto* consumer = world().FindObjectOfType<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_TRUE(consumer->serviceAtAwake);
    EXPECT_EQ(consumer->service()->label, "scene");  // found on an inactive object
    EXPECT_EQ(consumer->injectedContainer, &container);     // the container supplies itself
    EXPECT_EQ(&container.Resolve<Service>(), consumer->service());
}

TEST_F(DiContainerTest, InstantiateInjectsTheWholeTreeBeforeItsCreationHooks) {
    BuildScene("scene");
    // Drops the entries of the scene, so the journal below holds only those of the prefab.
    journal.clear();
    auto& parent = world().CreateObject("Pages");
    Engine::Prefab page{"Page", [this](GameObject& root) {
                            root.AddComponent<Consumer>(journal, "Root");
                            auto& inactive = world().CreateObject("Inactive", &root);
                            inactive.SetActive(false);
                            inactive.AddComponent<Consumer>(journal, "Inactive");
                            world().CreateObject("Child", &root).AddComponent<Consumer>(journal, "Child");
                        }};
    GameObject& made = container.Instantiate(page, &parent);
    EXPECT_EQ(made.Parent(), &parent);
    // Injection takes in the inactive child, in tree order, but Awake passes it over: it can wake
    // later and must have its service by then.
    EXPECT_EQ(journal, (Journal{"Root.Inject", "Inactive.Inject", "Child.Inject", "Root.Awake", "Child.Awake"}));
    // true includes components on inactive objects, so the child without an Awake is checked too.
    for (Consumer* c : made.GetComponentsInChildren<Consumer>(true)) EXPECT_NE(c->service(), nullptr);
}

TEST_F(DiContainerTest, MissingBindingOrInstanceIsAnErrorNamingTheType) {
    try {
        container.Resolve<Unbound>();
        FAIL() << "no error";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Unable to resolve (anonymous namespace)::Unbound: no binding for this type");
    }
    EXPECT_EQ(container.TryResolve<Unbound>(), nullptr);

    // With the binding made, Resolve fails for another reason and the message has to say so: the
    // type is known, but the scene holds no instance.
    container.BindSingleFromScene<Unbound>();  // but there is none in the scene
    try {
        container.Resolve<Unbound>();
        FAIL() << "no error";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("Unbound: no instance of this type in the scene"), std::string::npos)
            << error.what();
    }
}

TEST_F(DiContainerTest, FailedInjectionOfATemplateLeavesNothingThatWakes) {
    // The counter is static and keeps its value between tests, so it starts again here.
    NeedsUnbound::awakes = 0;
    Engine::Prefab broken{"Broken", [](GameObject& root) { root.AddComponent<NeedsUnbound>(); }};
    EXPECT_THROW(container.Instantiate(broken), Engine::InvalidOperationException);
    // The next template creation flushes held creation hooks: the broken tree's must not run.
    container.Instantiate(Engine::Prefab{"Later", [](GameObject&) {}});
    // The ticks also give the deferred destruction of the broken tree time to finish before Find
    // looks for it.
    world().Tick(2);
    EXPECT_EQ(NeedsUnbound::awakes, 0);
    EXPECT_EQ(world().Find("Broken"), nullptr);
}

TEST_F(DiContainerTest, ASceneLoadRunsTheInstallersAgainAndFindsTheNewScenesInstance) {
    // Only registers the builder; it runs at LoadScene below. Until then the scene made by
    // BuildScene is the current one.
    world().RegisterScene(0, [this](Engine::World& w) {
        w.CreateObject("Context").AddComponent<ServiceInstaller>(journal);
        w.CreateObject("Hidden").AddComponent<Service>().label = "loaded";
        w.CreateObject("First").AddComponent<Consumer>(journal, "First");
    });
    BuildScene("built");
    // Resolves the first scene's instance before the load, so a container that held on to it would
    // still answer "built" afterwards.
    EXPECT_EQ(container.Resolve<Service>().label, "built");
    world().LoadScene(0);
    world().Tick();
    auto* consumer = world().FindObjectOfType<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(consumer->service()->label, "loaded");
    EXPECT_EQ(container.Resolve<Service>().label, "loaded");
}

TEST_F(DiContainerTest, BoundInstanceIsWatchedAndPlainObjectsAreServedAsGiven) {
    // Not a component, so no world controls its life; the container just hands it out.
    struct Settings {
        int value = 7;
    } settings;
    container.BindInstance(settings);
    EXPECT_EQ(container.Resolve<Settings>().value, 7);

    auto& service = world().CreateObject("Bound").AddComponent<Service>();
    container.BindInstance(service);
    EXPECT_EQ(&container.Resolve<Service>(), &service);
    world().Destroy(service.GetGameObject());
    world().Tick();
    // The binding is still there but its instance is gone. TryResolve reports that with null and
    // Resolve by throwing, as for a type never bound.
    EXPECT_EQ(container.TryResolve<Service>(), nullptr);
    EXPECT_THROW(container.Resolve<Service>(), Engine::InvalidOperationException);
}

}  // namespace
