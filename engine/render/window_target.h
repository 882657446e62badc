#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/arrow_key_axes.h"
#include "engine/render/redraw_gate.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Engine {

class UiRenderer;
class World;

// A desktop window shaped like the phone screen, scaled down to fit the
// desktop. The interface is laid out at the world's screen size and drawn
// straight into the window at its own pixel size (its drawable size, so a
// high-density display gets its full resolution), with labels rasterised at
// that size. A frame is drawn and shown only when it would show something
// else than the window does (RedrawGate), so a still page costs no drawing.
// Screenshots are drawn apart, at the world's screen size by an
// OffscreenTarget, so they have a headless run's pixels.
// It maps the window's events to the world's input:
// - mouse button 1 and touches: the pointer (screen pixels, origin bottom-left);
// - the wheel and a touchpad's two-finger scroll: the input's scroll delta;
// - Escape and the Android back key: the back key; Backspace as well while
//   no input field has focus (the field still gets its Backspace);
// - text input to the focused field;
// - minimising / restoring (not focus changes): the application going to the
//   background / returning to the foreground;
// - the arrow keys: the axes "Horizontal" and "Vertical" as well (ArrowKeyAxes);
// - resizing: the screen size follows the window at the same scale, each
//   edge keeping its safe-area inset.
class WindowTarget {
public:
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    // A window for a screen of the given size; null with a reason when no
    // window can be opened.
    static std::unique_ptr<WindowTarget> Create(const std::string& title, int screenWidth, int screenHeight,
                                                const std::string& assetsRoot, std::string& error);

    // Drawn pixels per screen pixel for a drawable of the given size: the
    // screen fits it whole.
    static float DrawScale(int screenWidth, int screenHeight, int drawableWidth, int drawableHeight);

    // Handles pending window events; false once the window was closed.
    bool PumpEvents(World& world);
    // Handles window events as they come until `deadline`, so that input
    // arriving between frames is queued for the next one without spinning.
    void WaitEvents(World& world, std::chrono::steady_clock::time_point deadline);
    // Draws the world's frame and shows it, unless the window already shows
    // that frame or is minimised; whether it drew.
    bool DrawAndPresent(World& world);
    // Draws the world's current frame at its screen size, as a headless run
    // does, and writes it as a PNG.
    bool SavePng(World& world, const std::string& path, std::string& error);

    bool IsMinimized() const { return _minimized; }
    // The last background (true) / foreground (false) change the window saw
    // since the previous call, for the next frame to apply.
    std::optional<bool> TakePauseRequest() {
        auto request = _pauseRequest;
        _pauseRequest.reset();
        return request;
    }
    float Scale() const { return _scale; }

private:
    WindowTarget() = default;
    void HandleEvent(World& world, const SDL_Event& event);
    void HandleWindowEvent(World& world, const SDL_Event& event);
    void HandleWheel(World& world, const SDL_Event& event);
    void SetPaused(bool paused);

    std::string _assetsRoot;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<UiRenderer> _ui;
    RedrawGate _redraw;
    ArrowKeyAxes _arrowAxes;
    float _scale = 1;
    bool _minimized = false;
    bool _closed = false;
    bool _paused = false;
    std::optional<bool> _pauseRequest;
};

}  // namespace Engine
