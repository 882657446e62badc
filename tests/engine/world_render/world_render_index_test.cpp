/*
 * Puts one world through a series of structural changes and, after each, compares the index of
 * mesh renderers and the camera search with a fresh walk of the tree. The steps build on each
 * other: later ones use objects made, moved or disabled by earlier ones, so their order matters.
 * Both answers are asked for anew after each step, which catches an index that has gone stale.
 */
#include "engine/world_render/world_render_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/world_render/mesh_renderer.h"
#include "engine/world_render/orthographic_camera.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

// The index must answer what a fresh walk of the tree answers after every
// kind of change to the tree's structure, and keep no dead component.
TEST(WorldRenderIndexTest, AnswersWhatAFreshWalkFindsAfterEveryChangeOfStructure) {
    TestSupport::TestWorld t;
    World& world = t.world;
    auto renderer = [](GameObject& object) -> MeshRenderer& {
        return object.AddComponent<MeshRenderer>(std::make_shared<Material>(Material{"M", Color::White()}),
                                                 MeshShape::Cube);
    };
    GameObject& a = world.CreateObject("A");
    renderer(a);
    GameObject& b = world.CreateObject("B");
    // Filled in by one step and used by a later one, as is the camera below.
    GameObject* made = nullptr;
    OrthographicCamera* laterCamera = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    // Destroy and the Tick that completes it are separate steps for the made object, so the index
    // is also compared while the destruction is still pending.
    const Step steps[] = {
        {"nothing yet", [] {}},
        {"a renderer on a new child", [&] { renderer(world.CreateObject("B1", &b)); }},
        {"a second on the same object", [&] { renderer(b); }},
        {"a parent deactivated", [&] { b.SetActive(false); }},
        {"activated again", [&] { b.SetActive(true); }},
        {"a renderer disabled", [&] { a.GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"siblings reordered", [&] { b.SetSiblingIndex(0); }},
        {"an object moved under another", [&] { a.SetParent(&b); }},
        {"a made object", [&] { made = &world.CreateObject("Made"); renderer(*made); }},
        {"its destruction asked for", [&] { world.Destroy(*made); }},
        {"and done at the frame's end", [&] { world.Tick(); }},
        {"a renderer's destruction", [&] { world.Destroy(*b.GetComponent<MeshRenderer>()); world.Tick(); }},
        {"a disabled camera", [&] { world.CreateObject("Cam").AddComponent<OrthographicCamera>().SetEnabled(false); }},
        {"a camera later in the tree", [&] { laterCamera = &world.CreateObject("Cam2").AddComponent<OrthographicCamera>(); }},
        {"the first one enabled", [&] { world.Find("Cam")->GetComponent<OrthographicCamera>()->SetEnabled(true); }},
        {"its object deactivated", [&] { world.Find("Cam")->SetActive(false); }},
        {"the other one destroyed", [&] { world.Destroy(laterCamera->GetGameObject()); world.Tick(); }},
    };
    for (const Step& step : steps) {
        step.apply();
        std::vector<MeshRenderer*> indexed;
        for (const Handle<MeshRenderer>& handle : WorldRenderIndex::Of(world).Renderers()) indexed.push_back(handle.Get());
        // Comparing the vectors checks the order as well as the contents. The walk leaves out
        // inactive objects but not disabled components, so a disabled renderer is expected to stay
        // in the index.
        EXPECT_EQ(indexed, world.FindObjectsOfType<MeshRenderer>(false)) << step.change;
        OrthographicCamera* expected = nullptr;
        // The first enabled camera in tree order wins. Enabling Cam therefore takes the answer
        // from Cam2, deactivating its object gives it back, and destroying Cam2 leaves null.
        for (OrthographicCamera* camera : world.FindObjectsOfType<OrthographicCamera>(false))
            if (camera->Enabled() && !expected) expected = camera;
        EXPECT_EQ(OrthographicCamera::Find(world), expected) << step.change;
    }
}

}  // namespace
