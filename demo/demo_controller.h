/*
 * Keeps the demo's controls together with the state that outlives a single event. The scene
 * builder gathers the control handles, the click sound and the store address in a Parts value, and
 * SetParts takes it over whole. Awake, Update and OnApplicationPause are the hooks it overrides
 * from the component base, and the tap count can be read through Taps.
 */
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
class Text;
}  // namespace Engine

namespace Demo {

// Wires the demo's controls and reports what happens in the log.
class DemoController : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    struct Parts {
        Engine::Handle<Engine::Button> demoButton;
        Engine::Handle<Engine::Button> blockerToggleButton;
        Engine::Handle<Engine::Button> hideBlockerButton;
        Engine::Handle<Engine::Button> storeLinkButton;
        Engine::Handle<Engine::Text> clickCountText;
        Engine::Handle<Engine::Text> lastKeyText;
        Engine::Handle<Engine::Text> selectedText;
        Engine::Handle<Engine::GameObject> inputBlocker;
        // Parallel to rowNames: entry i of both belongs to the same row, so add to the two
        // together.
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

}  // namespace Demo
