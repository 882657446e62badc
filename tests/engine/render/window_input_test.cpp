#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sdl_session.h"
#include "engine/render/window_target.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace {

// What the frame's reader saw of the pointer.
struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};

// The window of the dummy video driver, fed with SDL events as a desktop
// would send them: a quick click (press and release before the next frame)
// is held in one frame and released in the next, both for what reads the
// pointer directly and for the buttons.
TEST(WindowInputTest, AClickWithinOneFrameIsHeldForThatFrame) {
    Engine::SdlSession sdl{Engine::SdlSession::Mode::Window};
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    world.GetScreen().SetSize(400, 800);
    std::string error;
    auto window = Engine::WindowTarget::Create("input", 400, 800, world.Paths().assetsPath, error);
    ASSERT_TRUE(window) << error;
    auto& canvas = world.CreateObject("Canvas");
    Engine::RectTransform::Of(canvas);
    canvas.AddComponent<Engine::Canvas>();
    auto& buttonObject = world.CreateObject("Button", &canvas);
    Engine::RectTransform::Of(buttonObject).Stretch();
    buttonObject.AddComponent<Engine::Image>();
    int clicks = 0;
    auto& button = buttonObject.AddComponent<Engine::Button>();
    button.OnClick().Connect(button, [&] { ++clicks; });
    world.Tick();

    auto push = [&](Uint32 type, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = 0;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<int>(100 * window->Scale());
        event.button.y = static_cast<int>(100 * window->Scale());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    auto frame = [&] {
        window->PumpEvents(world);
        world.Tick();
        const Engine::Input& input = world.GetInput();
        return Seen{input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
    };

    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_EQ(frame(), (Seen{true, true, false}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(frame(), (Seen{false, false, true}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frame(), (Seen{false, false, false}));

    // Other buttons are no pointer press.
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    EXPECT_EQ(frame(), (Seen{false, false, false}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
