/*
 * Owns a desktop window with its SDL renderer and UiRenderer, and connects them to a world.
 * PumpEvents and WaitEvents pass SDL events through HandleEvent, which queues them as input or
 * turns them into window state; DrawAndPresent paints the world back into the window. The scale
 * chosen in Create stays fixed and turns window coordinates into screen pixels, while drawing
 * works out its own scale from the renderer's real output size. Events that spoil the window's
 * contents invalidate the redraw gate, and pause changes wait in _pauseRequest until
 * TakePauseRequest collects them.
 */
#include "engine/render/window_target.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/input_field.h"

namespace Engine {
namespace {

// How much of the desktop's usable height the window may take.
constexpr float DESKTOP_FRACTION = 0.9f;

// Keys without a counterpart give KeyCode::None, which HandleEvent drops.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::Shift;
        default: break;
    }
    // Relies on the letters being consecutive and in order in both enumerations: SDLK_c is 2 past
    // SDLK_a and so becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    return KeyCode::None;
}

bool AnyInputFieldFocused(World& world) {
    for (InputField* field : world.FindObjectsOfType<InputField>(false))
        if (field->IsFocused()) return true;
    return false;
}

}  // namespace

std::unique_ptr<WindowTarget> WindowTarget::Create(const std::string& title, int screenWidth, int screenHeight,
                                                   const std::string& assetsRoot, std::string& error) {
    // The constructor is private, which rules out std::make_unique. Every early return below
    // destroys this half-built target, so the destructor has to cope with a null window or
    // renderer.
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    SDL_Rect usable{0, 0, screenWidth, screenHeight};
    // If the desktop's size is unknown it is taken to equal the screen's, which makes the scale
    // DESKTOP_FRACTION, 0.9.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screenWidth, screenHeight};
    // The tightest limit wins and the window is never enlarged. A 1080 by 2400 screen on a usable
    // 1920 by 1040 desktop gets min(1, 0.39, 1.6) = 0.39, a window of 421 by 936.
    float scale = std::min({1.0f, DESKTOP_FRACTION * usable.h / screenHeight, DESKTOP_FRACTION * usable.w / screenWidth});
    target->_scale = scale > 0 ? scale : 1;
    int w = std::max(1, static_cast<int>(std::lround(screenWidth * target->_scale)));
    int h = std::max(1, static_cast<int>(std::lround(screenHeight * target->_scale)));

    target->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // A software renderer shows its frame through the window's surface;
    // SDL would put that surface on screen through a GL texture, which with
    // a software GL (a virtual display) costs several times the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    target->_renderer = SDL_CreateRenderer(target->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Second choice for machines where no accelerated renderer with texture targets can be made.
    if (!target->_renderer) target->_renderer = SDL_CreateRenderer(target->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!target->_renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    target->_assetsRoot = assetsRoot;
    target->_ui = std::make_unique<UiRenderer>(target->_renderer, assetsRoot);
    // SDL sends SDL_TEXTINPUT events only while text input is on; nothing in this class turns it
    // off again.
    SDL_StartTextInput();
    return target;
}

// The smaller ratio keeps the whole screen inside the drawable: 1000 by 2000 into 500 by 800 gives
// min(0.5, 0.4) = 0.4. Sizes of zero or less give 1, which also avoids dividing by zero.
float WindowTarget::DrawScale(int screenWidth, int screenHeight, int drawableWidth, int drawableHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return 1;
    return std::min(static_cast<float>(drawableWidth) / screenWidth, static_cast<float>(drawableHeight) / screenHeight);
}

// The order matters: the UiRenderer and its caches work with the SDL renderer and must go before
// it, and the renderer goes before the window it draws into.
WindowTarget::~WindowTarget() {
    _ui.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

// The queue is emptied even after a quit event. Nothing resets _closed, so once it is set every
// later call returns false too.
bool WindowTarget::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(world, event);
    return !_closed;
}

void WindowTarget::WaitEvents(World& world, std::chrono::steady_clock::time_point deadline) {
    SDL_Event event;
    for (;;) {
        // Measured afresh after each event, so a stream of events cannot push the deadline back. A
        // quit event does not end the wait early; the next PumpEvents reports it.
        auto left = std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        // Whole milliseconds, rounded up: waking a little late beats spinning.
        if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(left))))) HandleEvent(world, event);
    }
}

void WindowTarget::HandleEvent(World& world, const SDL_Event& event) {
    Input& input = world.GetInput();
    const Screen& screen = world.GetScreen();
    // Window y counts down from the top and input y counts up from the bottom. At scale 0.39 on a
    // screen 2400 high, window y 39 is 100 screen pixels down, so the result is 2300.
    auto fromWindow = [&](int x, int y) {
        return Vector2{x / _scale, static_cast<float>(screen.height) - y / _scale};
    };
    switch (event.type) {
        case SDL_QUIT: _closed = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their mouse copies are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // The position is queued ahead of the button so that the press or release belongs to
            // the place where it happened, even if no motion event came before it.
            input.QueuePointerPosition(fromWindow(event.button.x, event.button.y));
            input.QueuePointer(event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.QueuePointerPosition(fromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // screen size and _scale is not involved: y 0.25 on a screen 2400 high becomes 1800.
            Vector2 p{event.tfinger.x * screen.width, (1.0f - event.tfinger.y) * screen.height};
            input.QueuePointerPosition(p);
            if (event.type != SDL_FINGERMOTION) input.QueuePointer(event.type == SDL_FINGERDOWN);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, leaving one press and one release for the input
            // and the arrow axes.
            if (event.key.repeat) break;
            bool down = event.type == SDL_KEYDOWN;
            KeyCode key = MapKey(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            input.QueueKey(key, down);
            _arrowAxes.OnKey(key, down, input);
            if (key == KeyCode::Backspace && !AnyInputFieldFocused(world)) input.QueueKey(KeyCode::Escape, down);
            break;
        }
        case SDL_TEXTINPUT: input.QueueText(event.text.text); break;
        case SDL_MOUSEWHEEL: HandleWheel(world, event); break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(world, event); break;
        default: break;
    }
}

void WindowTarget::HandleWheel(World& world, const SDL_Event& event) {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
    // SDL marks the direction as flipped when the system reverses scrolling; multiplying by -1
    // turns the values back.
    float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const Screen& screen = world.GetScreen();
    Input& input = world.GetInput();
    // The wheel acts where the pointer is, which may not have moved since the last press.
    float x = event.wheel.mouseX / _scale, y = static_cast<float>(screen.height) - event.wheel.mouseY / _scale;
    input.QueuePointerPosition({x, y});
    // The precise amounts keep the fractions of a step that a touchpad sends, which the
    // whole-number wheel fields would lose.
    input.QueueScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
}

void WindowTarget::HandleWindowEvent(World& world, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimized = true;
            SetPaused(true);
            break;
        // SDL also sends this when a maximised window returns to its normal size. The window was
        // not paused then, so SetPaused makes no request and only the redraw takes effect.
        case SDL_WINDOWEVENT_RESTORED:
            _minimized = false;
            _redraw.Invalidate();
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED: _redraw.Invalidate(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            _redraw.Invalidate();
            const Screen& screen = world.GetScreen();
            // The event's size is in window coordinates, not drawable pixels, so _scale is the
            // right divisor: a width of 500 at 0.39 becomes 1282. The lower bound of 1 keeps the
            // screen from becoming empty.
            int w = std::max(1, static_cast<int>(std::lround(event.window.data1 / _scale)));
            int h = std::max(1, static_cast<int>(std::lround(event.window.data2 / _scale)));
            // A change too small to alter the rounded size leaves the screen alone.
            if (w != screen.width || h != screen.height) world.GetScreen().Resize(w, h);
            break;
        }
        default: break;
    }
}

// Only a real change makes a request, so minimising followed by a background event asks once. A
// later change overwrites one not yet collected: a pause and a resume between two frames leave
// just the resume.
void WindowTarget::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _pauseRequest = paused;
}

bool WindowTarget::DrawAndPresent(World& world) {
    if (_minimized || !_redraw.NeedsDraw(world)) return false;
    const Screen& screen = world.GetScreen();
    int drawableWidth = 0, drawableHeight = 0;
    // Returning here skips Drawn, so the gate is not told of a frame that was never shown.
    if (SDL_GetRendererOutputSize(_renderer, &drawableWidth, &drawableHeight) != 0) return false;
    _ui->Draw(world, DrawScale(screen.width, screen.height, drawableWidth, drawableHeight));
    SDL_RenderPresent(_renderer);
    // Reported only after presenting, when the window really holds the new frame.
    _redraw.Drawn();
    return true;
}

// Uses neither _ui nor the redraw gate, so the window's own drawing state is left out of it.
bool WindowTarget::SavePng(World& world, const std::string& path, std::string& error) {
    // Made for each screenshot and let go after it: its full-size frame,
    // pictures and glyphs would otherwise stay with the window for good.
    OffscreenTarget screenshot(_assetsRoot);
    return screenshot.SavePng(world, path, error);
}

}  // namespace Engine
