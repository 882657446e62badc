#include "engine/render/window_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/input_field.h"

namespace Engine {
namespace {

// How much of the desktop's usable height the window may take.
constexpr float DESKTOP_FRACTION = 0.9f;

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
        default: break;
    }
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
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    SDL_Rect usable{0, 0, screenWidth, screenHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screenWidth, screenHeight};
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
    target->_renderer = SDL_CreateRenderer(target->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!target->_renderer) target->_renderer = SDL_CreateRenderer(target->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!target->_renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    target->_ui = std::make_unique<UiRenderer>(target->_renderer, assetsRoot);
    SDL_StartTextInput();
    return target;
}

WindowTarget::~WindowTarget() {
    _ui.reset();
    if (_frame) SDL_DestroyTexture(_frame);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

bool WindowTarget::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(world, event);
    return !_closed;
}

void WindowTarget::HandleEvent(World& world, const SDL_Event& event) {
    Input& input = world.GetInput();
    const Screen& screen = world.GetScreen();
    auto fromWindow = [&](int x, int y) {
        return Vector2{x / _scale, static_cast<float>(screen.height) - y / _scale};
    };
    switch (event.type) {
        case SDL_QUIT: _closed = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their mouse copies are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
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
            Vector2 p{event.tfinger.x * screen.width, (1.0f - event.tfinger.y) * screen.height};
            input.QueuePointerPosition(p);
            if (event.type != SDL_FINGERMOTION) input.QueuePointer(event.type == SDL_FINGERDOWN);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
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
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    _minimized = false;
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = std::max(1, static_cast<int>(std::lround(event.window.data1 / _scale)));
                    int h = std::max(1, static_cast<int>(std::lround(event.window.data2 / _scale)));
                    if (w != screen.width || h != screen.height) world.GetScreen().SetSize(w, h);
                    break;
                }
                default: break;
            }
            break;
        default: break;
    }
}

void WindowTarget::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _pauseRequest = paused;
}

bool WindowTarget::EnsureFrameTexture(int width, int height) {
    if (_frame && _frameWidth == width && _frameHeight == height) return true;
    if (_frame) SDL_DestroyTexture(_frame);
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    _frameWidth = width;
    _frameHeight = height;
    if (!_frame) Log::Warning(std::string("Drawing straight into the window: ") + SDL_GetError());
    return _frame != nullptr;
}

void WindowTarget::DrawFrame(World& world) {
    const Screen& screen = world.GetScreen();
    if (EnsureFrameTexture(screen.width, screen.height)) {
        SDL_SetRenderTarget(_renderer, _frame);
        _ui->Draw(world);
        SDL_SetRenderTarget(_renderer, nullptr);
    } else {
        SDL_RenderSetLogicalSize(_renderer, screen.width, screen.height);
        _ui->Draw(world);
    }
}

void WindowTarget::DrawAndPresent(World& world) {
    if (_minimized) return;
    DrawFrame(world);
    if (_frame) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

bool WindowTarget::SavePng(World& world, const std::string& path, std::string& error) {
    DrawFrame(world);
    if (!_frame) {
        error = "no frame texture to read";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _frameWidth, _frameHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderTarget(_renderer, _frame);
    int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(_renderer, nullptr);
    bool ok = read == 0 && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = read != 0 ? SDL_GetError() : IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
