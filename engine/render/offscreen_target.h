#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class UiRenderer;
class World;

// Headless drawing: the software renderer into a surface of the world's
// screen size, the same pixels a window's software renderer would give.
// Nothing is drawn until a frame is asked for.
class OffscreenTarget {
public:
    OffscreenTarget(std::string assetsRoot);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Draws the world's current frame; false with a reason when no surface can be made.
    bool Draw(World& world, std::string& error);
    // Draws and writes the frame as a PNG file.
    bool SavePng(World& world, const std::string& path, std::string& error);

    SDL_Surface* Surface() const { return _surface; }
    UiRenderer* Renderer() const { return _ui.get(); }

private:
    bool EnsureSize(int width, int height, std::string& error);

    std::string _assetsRoot;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<UiRenderer> _ui;
};

}  // namespace Engine
