/*
 * Checks the camera's mapping from world points to screen pixels and back, its answer to bad
 * sizes, and the search for a usable camera. Each test builds a TestWorld of its own, so a camera
 * made in one can't turn up in another's search. The projection test runs a table of cases through
 * one camera, changing its position and size as it goes, and feeds each projected pixel into the
 * reverse mapping.
 */
#include "engine/world_render/orthographic_camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace {

using Engine::OrthographicCamera;
using Engine::Vector2;
using Engine::Vector3;

TEST(OrthographicCameraTest, ProjectsTheFloorOntoTheScreen) {
    TestSupport::TestWorld t;
    auto& object = t.world.CreateObject("Camera");
    auto& camera = object.AddComponent<OrthographicCamera>();
    struct Case {
        Vector3 eye;
        float size;
        Vector3 point;
        Vector2 screen;
    };
    const Vector2 SCREEN{1000, 2000};
    // size 10 on 2000 pixels: 100 pixels a unit; +x right, +z up, height ignored.
    const Case cases[] = {
        {{0, 20, 0}, 10, {0, 0, 0}, {500, 1000}},
        {{0, 20, 0}, 10, {1, 0, 0}, {600, 1000}},
        {{0, 20, 0}, 10, {0, 0, 1}, {500, 1100}},
        {{0, 20, 0}, 10, {-2, 7, -3}, {300, 700}},
        {{4, 1, -6}, 10, {4, 0, -6}, {500, 1000}},
        {{4, 1, -6}, 5, {5, 0, -6}, {700, 1000}},
    };
    // The size is half the visible height: size 5 gives 2000 / (2 * 5) = 200 pixels a unit, so a
    // point one unit right of the eye lands at 500 + 200 = 700.
    for (const Case& c : cases) {
        object.GetTransform().SetPosition(c.eye);
        camera.SetOrthographicSize(c.size);
        Vector2 got = camera.WorldToScreen(c.point, SCREEN);
        EXPECT_NEAR(got.x, c.screen.x, 1e-3) << c.point.x << "," << c.point.z;
        EXPECT_NEAR(got.y, c.screen.y, 1e-3) << c.point.x << "," << c.point.z;
        // The way back lands on the plane at the height passed last, so the point at height 7
        // returns with its x and z but y 0.
        Vector3 back = camera.ScreenToWorld(got, SCREEN, 0);
        EXPECT_NEAR(back.x, c.point.x, 1e-3);
        EXPECT_NEAR(back.z, c.point.z, 1e-3);
        EXPECT_EQ(back.y, 0);
    }
}

TEST(OrthographicCameraTest, RefusesSizesOfZeroOrLess) {
    TestSupport::TestWorld t;
    auto& camera = t.world.CreateObject("Camera").AddComponent<OrthographicCamera>();
    camera.SetOrthographicSize(8);
    camera.SetOrthographicSize(0);
    camera.SetOrthographicSize(-3);
    EXPECT_EQ(camera.OrthographicSize(), 8);
}

TEST(OrthographicCameraTest, FindSkipsDisabledCamerasAndInactiveObjects) {
    TestSupport::TestWorld t;
    EXPECT_EQ(OrthographicCamera::Find(t.world), nullptr);
    auto& hidden = t.world.CreateObject("Hidden");
    hidden.AddComponent<OrthographicCamera>();
    hidden.SetActive(false);
    auto& off = t.world.CreateObject("Off").AddComponent<OrthographicCamera>();
    off.SetEnabled(false);
    EXPECT_EQ(OrthographicCamera::Find(t.world), nullptr);
    // Made after the two unusable cameras, so the search has to go past both.
    auto& on = t.world.CreateObject("On").AddComponent<OrthographicCamera>();
    EXPECT_EQ(OrthographicCamera::Find(t.world), &on);
}

}  // namespace
