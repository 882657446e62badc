#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
class World;
struct LaunchConfig;
}  // namespace Engine

namespace Demo {

// The demonstration scene shown until the application's pages exist: a
// button that counts taps (with a click sound), labels in English and
// Russian, pictures, a fill bar, a scrolling list, and an input blocker (a
// canvas group over the whole screen that catches every tap until hidden).
void BuildDemoScene(Engine::World& world, const Engine::LaunchConfig& config);

// Wires the demo's controls and reports what happens in the log.
class DemoController : public Engine::Component {
public:
    struct Parts {
        Engine::Handle<Engine::Button> demoButton;
        Engine::Handle<Engine::Button> blockerToggleButton;
        Engine::Handle<Engine::Button> hideBlockerButton;
        Engine::Handle<Engine::Button> storeLinkButton;
        Engine::Handle<Engine::Text> clickCountText;
        Engine::Handle<Engine::Text> lastKeyText;
        Engine::Handle<Engine::Text> selectedText;
        Engine::Handle<Engine::GameObject> inputBlocker;
        std::vector<Engine::Handle<Engine::Button>> rows;
        std::vector<std::string> rowNames;
        Engine::Handle<Engine::AudioSource> audioSource;
        Engine::AudioClipPtr clickClip;
        std::string storeAddress;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }
    int Taps() const { return _taps; }

    std::string TypeName() const override { return "DemoController"; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowBlocker(bool shown);

    Parts _parts;
    int _taps = 0;
};

// Fills its bar over FILL_SECONDS of game time, then starts again.
class DemoFillBar : public Engine::Component {
public:
    static constexpr float FILL_SECONDS = 4.0f;

    void SetParts(Engine::Image* fill, Engine::Text* percent);

    std::string TypeName() const override { return "DemoFillBar"; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Image> _fill;
    Engine::Handle<Engine::Text> _percent;
};

}  // namespace Demo
