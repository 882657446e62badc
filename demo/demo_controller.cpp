/*
 * Drives the demo screen: taps, key presses and pauses become changed texts, a sound or log lines.
 * Awake connects the handlers once, and they work on the shared _parts later. Parts are tested
 * before use, so a scene may leave some of them out.
 */
#include "demo/demo_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/io/open_url.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Demo {

using namespace Engine;

void DemoController::Awake() {
    // Copied into each handler that uses it, because this local is gone by the time a button is
    // clicked.
    auto click = [this] {
        if (_parts.audioSource) _parts.audioSource->PlayOneShot(_parts.clickClip);
    };
    if (_parts.demoButton)
        _parts.demoButton->OnClick().Connect(*this, [this, click] {
            click();
            // Raised before the text is built, so the first tap reads "Taps: 1".
            ++_taps;
            if (_parts.clickCountText) _parts.clickCountText->SetText("Taps: " + std::to_string(_taps));
            Log::Info("Demo button tapped: " + std::to_string(_taps));
        });
    if (_parts.blockerToggleButton)
        _parts.blockerToggleButton->OnClick().Connect(*this, [this, click] {
            click();
            ShowBlocker(true);
        });
    if (_parts.hideBlockerButton)
        _parts.hideBlockerButton->OnClick().Connect(*this, [this, click] {
            click();
            ShowBlocker(false);
        });
    if (_parts.storeLinkButton)
        _parts.storeLinkButton->OnClick().Connect(*this, [this] { OpenUrl(_parts.storeAddress); });
    for (size_t i = 0; i < _parts.rows.size(); ++i) {
        // An empty row is skipped but keeps its index, so rows and rowNames stay matched; rowNames
        // needs an entry for every row that is set.
        if (!_parts.rows[i]) continue;
        _parts.rows[i]->OnClick().Connect(*this, [this, click, i] {
            click();
            const std::string& name = _parts.rowNames[i];
            if (_parts.selectedText) _parts.selectedText->SetText("Selected: " + name);
            Log::Info("Demo row chosen: " + name);
        });
    }
}

void DemoController::Update() {
    const Input& input = GetWorld().GetInput();
    struct NamedKey {
        KeyCode key;
        const char* name;
    };
    static constexpr NamedKey KEYS[] = {{KeyCode::Escape, "back"}, {KeyCode::Space, "space"}, {KeyCode::Q, "q"},
                                        {KeyCode::Up, "up"},       {KeyCode::Down, "down"},   {KeyCode::Left, "left"},
                                        {KeyCode::Right, "right"}};
    // Each key pressed in this frame is logged, but the text keeps the last match in table order:
    // with Escape and Right together it reads "Last key: right".
    for (const NamedKey& k : KEYS) {
        if (!input.GetKeyDown(k.key)) continue;
        if (_parts.lastKeyText) _parts.lastKeyText->SetText(std::string("Last key: ") + k.name);
        Log::Info(std::string("Demo key: ") + k.name);
    }
}

void DemoController::OnApplicationPause(bool paused) {
    Log::Info(paused ? "Demo application paused" : "Demo application resumed");
}

void DemoController::ShowBlocker(bool shown) {
    // With no blocker nothing is logged either, so the log reports only changes that were applied.
    if (!_parts.inputBlocker) return;
    _parts.inputBlocker->SetActive(shown);
    Log::Info(shown ? "Demo input blocker shown" : "Demo input blocker hidden");
}

}  // namespace Demo
