#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sdl_session.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace RenderTest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A 400x800 headless screen with one root canvas, drawn offscreen.
struct RenderFixture : ::testing::Test {
    Engine::SdlSession sdl{Engine::SdlSession::Mode::Headless};
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    Engine::GameObject* canvas = nullptr;
    std::unique_ptr<Engine::OffscreenTarget> target;

    RenderFixture() {
        world.GetScreen().SetSize(400, 800);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        target = std::make_unique<Engine::OffscreenTarget>(world.Paths().assetsPath);
    }

    // A rect whose top-left corner is (x, y) from the screen's top-left.
    Engine::RectTransform& NewRect(const std::string& name, Engine::GameObject* parent, float x, float y, float w,
                                   float h) {
        Engine::GameObject& object = world.CreateObject(name, parent ? parent : canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({w, h});
        rect.SetAnchoredPosition({x, -y});
        return rect;
    }
    Engine::Image& NewImage(const std::string& name, Engine::GameObject* parent, float x, float y, float w, float h,
                            Engine::Color color) {
        auto& image = NewRect(name, parent, x, y, w, h).GetGameObject().AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }

    void Draw() {
        std::string error;
        ASSERT_TRUE(target->Draw(world, error)) << error;
    }
    // The drawn pixel at (x, y) from the top-left.
    Rgb Pixel(int x, int y) const {
        SDL_Surface* s = target->Surface();
        Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return {r, g, b};
    }
    // Pixels of the box that differ from the colour.
    int CountNot(Rgb color, int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (!(Pixel(i, j) == color)) ++n;
        return n;
    }
};

}  // namespace RenderTest
