#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace UiTest {

// A 1080x2400 screen with one root canvas, and helpers to lay out rects and
// drive the pointer (screen pixels, origin bottom-left) frame by frame.
struct UiFixture : ::testing::Test {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    Engine::GameObject* canvasObject = nullptr;

    UiFixture() {
        world.GetScreen().SetSize(1080, 2400);
        canvasObject = &NewCanvas("Canvas", 0);
    }

    Engine::GameObject& NewCanvas(const std::string& name, int sortingOrder) {
        Engine::GameObject& object = world.CreateObject(name);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    // A rect with point anchors at the parent's bottom-left corner, pivot at
    // its own bottom-left, so (x, y) is its bottom-left corner on screen when
    // the parent is the canvas.
    Engine::RectTransform& NewRect(const std::string& name, Engine::GameObject* parent, Engine::Rect r) {
        Engine::GameObject& object = world.CreateObject(name, parent ? parent : canvasObject);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({r.width, r.height});
        rect.SetAnchoredPosition({r.x, r.y});
        return rect;
    }

    Engine::Image& NewImage(const std::string& name, Engine::GameObject* parent, Engine::Rect r) {
        return NewRect(name, parent, r).GetGameObject().AddComponent<Engine::Image>();
    }

    // An image with a button that counts its clicks.
    Engine::Button& NewButton(const std::string& name, Engine::GameObject* parent, Engine::Rect r, int* clicks) {
        Engine::Image& image = NewImage(name, parent, r);
        auto& button = image.GetGameObject().AddComponent<Engine::Button>();
        if (clicks) button.OnClick().Connect(button, [clicks] { ++*clicks; });
        return button;
    }

    void Press(Engine::Vector2 p) {
        world.GetInput().QueuePointerPosition(p);
        world.GetInput().QueuePointer(true);
        world.Tick();
    }
    void MoveTo(Engine::Vector2 p) {
        world.GetInput().QueuePointerPosition(p);
        world.Tick();
    }
    void Release(Engine::Vector2 p) {
        world.GetInput().QueuePointerPosition(p);
        world.GetInput().QueuePointer(false);
        world.Tick();
    }
    void Tap(Engine::Vector2 p) {
        Press(p);
        Release(p);
    }
};

}  // namespace UiTest
