// The window under SDL's dummy video driver: what it draws and when, and how
// its events reach the world.
#include "engine/render/window_target.h"

#include <SDL.h>

#include "tests/engine/render/render_fixture.h"

namespace {

using namespace Engine;
using RenderTest::RenderFixture;

// Adds a window and one red box to the fixture's world. A constructor cannot hold an ASSERT, so a
// window that failed to open is just recorded here, and the tests begin with ASSERT_TRUE(window)
// before they follow the pointer.
struct WindowTargetTest : RenderFixture {
    std::unique_ptr<WindowTarget> window;
    Image* box = nullptr;

    WindowTargetTest() {
        std::string error;
        window = WindowTarget::Create("test", 400, 800, world.Paths().assetsPath, error);
        EXPECT_TRUE(window) << error;
        box = &NewImage("Box", nullptr, 20, 20, 100, 60, {1, 0, 0, 1});
    }
    // One frame as the player runs it: events, the frame, the drawing.
    bool Frame() {
        // Events go first so that the tick sees their input in the same frame; the result says
        // whether the window drew.
        window->PumpEvents(world);
        world.Tick();
        return window->DrawAndPresent(world);
    }
    // SDL copies the event into its queue, where it waits until the window next takes events, so a
    // push has no effect before the next frame.
    static void PushWindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowTargetTest, DrawsAFrameOnlyWhenItChangesOrTheWindowLostIt) {
    ASSERT_TRUE(window);
    EXPECT_TRUE(Frame()) << "the first frame";
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    box->SetColor({0, 1, 0, 1});
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(Frame()) << "an exposed window shows its frame again";

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Changed while minimised, so the missing drawing comes from the window's state and not from
    // an unchanged picture.
    box->SetColor({0, 0, 1, 1});
    EXPECT_FALSE(Frame()) << "a minimised window keeps ticking without drawing";
    // The pause is left with the window as a request to be taken: an optional holding true.
    EXPECT_EQ(window->TakePauseRequest(), std::optional<bool>(true));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Frame());
}

TEST_F(WindowTargetTest, ResizingFollowsTheWindowAndKeepsTheSafeAreaInsets) {
    ASSERT_TRUE(window);
    world.GetScreen().safeArea = {0, 40, 400, 720};  // 40 at the bottom, 40 at the top
    float scale = window->Scale();
    // Event sizes are the screen's sizes times Scale(). The cast drops a fraction, hence the
    // tolerance of 1 below.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, static_cast<int>(500 * scale), static_cast<int>(1000 * scale));
    Frame();
    const Screen& screen = world.GetScreen();
    EXPECT_NEAR(screen.width, 500, 1);
    EXPECT_NEAR(screen.height, 1000, 1);
    // The insets stay 40 + 40, so a height of 1000 leaves 920 for the safe area.
    EXPECT_EQ(screen.safeArea, (Rect{0, 40, static_cast<float>(screen.width), screen.height - 80.0f}));
}

TEST_F(WindowTargetTest, TheWheelAndThePagingKeysReachTheInput) {
    ASSERT_TRUE(window);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.mouseX = static_cast<int>(100 * window->Scale());
    wheel.wheel.mouseY = static_cast<int>(200 * window->Scale());
    SDL_PushEvent(&wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // a "natural" touchpad: the other way round
    // Flipped, 0.5 counts as -0.5, and -1.5 - 0.5 gives the -2.0 expected below.
    wheel.wheel.preciseY = 0.5f;
    SDL_PushEvent(&wheel);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_PAGEDOWN;
    SDL_PushEvent(&key);
    Frame();
    const Input& input = world.GetInput();
    EXPECT_FLOAT_EQ(input.MouseScrollDelta().y, -2.0f) << "what came since the last frame adds up";
    EXPECT_NEAR(input.MousePosition().x, 100, 2);
    // SDL counts y down from the top, the input up from the bottom.
    EXPECT_NEAR(input.MousePosition().y, 800 - 200, 2);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::PageDown));
    Frame();
    EXPECT_EQ(input.MouseScrollDelta().y, 0) << "one frame only";
}

TEST_F(WindowTargetTest, WaitingUntilTheNextFrameQueuesTheInputThatArrives) {
    ASSERT_TRUE(window);
    Frame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    SDL_PushEvent(&key);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    window->WaitEvents(world, deadline);
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
    // There is no PumpEvents here: the key reaches this tick through WaitEvents, which must also
    // last until the deadline.
    world.Tick();
    EXPECT_TRUE(world.GetInput().GetKeyDown(KeyCode::Q));
}

}  // namespace
