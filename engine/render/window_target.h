#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/arrow_key_axes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace Engine {

class UiRenderer;
class World;

// A desktop window shaped like the phone screen, scaled down to fit the
// desktop. The frame is drawn at the world's screen size into a texture
// and shown scaled in the window, so layout and pixels match a headless run.
// It maps the window's events to the world's input:
// - mouse button 1 and touches: the pointer (screen pixels, origin bottom-left);
// - Escape and the Android back key: the back key; Backspace as well while
//   no input field has focus (the field still gets its Backspace);
// - text input to the focused field;
// - minimising / restoring (not focus changes): the application going to the
//   background / returning to the foreground;
// - the arrow keys: the axes "Horizontal" and "Vertical" as well (ArrowKeyAxes);
// - resizing: the screen size follows the window at the same scale.
class WindowTarget {
public:
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    // A window for a screen of the given size; null with a reason when no
    // window can be opened.
    static std::unique_ptr<WindowTarget> Create(const std::string& title, int screenWidth, int screenHeight,
                                                const std::string& assetsRoot, std::string& error);

    // Handles pending window events; false once the window was closed.
    bool PumpEvents(World& world);
    // Draws the world's frame and shows it.
    void DrawAndPresent(World& world);
    // Writes the last drawn frame (drawing it first) as a PNG.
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
    void DrawFrame(World& world);
    void SetPaused(bool paused);
    bool EnsureFrameTexture(int width, int height);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frame = nullptr;
    int _frameWidth = 0, _frameHeight = 0;
    std::unique_ptr<UiRenderer> _ui;
    ArrowKeyAxes _arrowAxes;
    float _scale = 1;
    bool _minimized = false;
    bool _closed = false;
    bool _paused = false;
    std::optional<bool> _pauseRequest;
};

}  // namespace Engine
