#include "engine/ui/button_tints.h"

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/read_hints.h"

namespace Engine {

void ButtonTints::Add(Button& button) { _buttons.Add(button, button._tintSlot); }

void ButtonTints::Remove(Button& button) { _buttons.Remove(button._tintSlot); }

ButtonTints::Inputs ButtonTints::Current() const {
    return {_world.StructureVersion(), CanvasGroup::InteractionGeneration(), Graphic::TintGeneration()};
}

namespace {

constexpr size_t AHEAD = 8;

// While the pass is at button `index`: the buttons further on, then their
// objects, then the components a look reads (the types, the graphic's tint).
// Through the handles, as the pass itself: a look may destroy buttons.
void AheadOfButton(const std::vector<Handle<Button>>& buttons, size_t index) {
    if (index + 2 * AHEAD < buttons.size())
        if (const Button* button = buttons[index + 2 * AHEAD].Get()) ReadHints::Lines(button, sizeof(Button));
    if (index + AHEAD < buttons.size())
        if (const Button* button = buttons[index + AHEAD].Get()) ReadHints::Object(button->GetGameObject());
    if (index + AHEAD / 2 < buttons.size())
        if (const Button* button = buttons[index + AHEAD / 2].Get())
            for (const auto& component : button->GetGameObject().Components()) ReadHints::Lines(component.get(), 192);
}

}  // namespace

void ButtonTints::RunPhase(FramePhase phase) {
    if (phase != FramePhase::PostLateUpdate || Current() == _seen) return;
    // Through handles: a look may switch other buttons off or destroy them.
    const std::vector<Button*> live = _buttons.Live(EnabledSet<Button>::Order::Any);
    std::vector<Handle<Button>> buttons;
    buttons.reserve(live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        // Making a handle reads the button's life token.
        if (i + 2 * AHEAD < live.size()) ReadHints::Lines(live[i + 2 * AHEAD], sizeof(Button));
        buttons.emplace_back(live[i]);
    }
    CanvasGroup::InteractionLookup groups;
    for (size_t i = 0; i < buttons.size(); ++i) {
        AheadOfButton(buttons, i);
        if (Button* button = buttons[i].Get(); button && button->IsActiveAndEnabled())
            World::RunGuarded([button, &groups] { button->FollowLook(groups); });
    }
    // The buttons' own tints are part of what was looked at.
    _seen = Current();
}

}  // namespace Engine
