#include "engine/ui/button_tints.h"

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void ButtonTints::Add(Button& button) { _buttons.Add(button, button._tintSlot); }

void ButtonTints::Remove(Button& button) { _buttons.Remove(button._tintSlot); }

ButtonTints::Inputs ButtonTints::Current() const {
    return {_world.StructureVersion(), CanvasGroup::InteractionGeneration(), Graphic::TintGeneration()};
}

void ButtonTints::RunPhase(FramePhase phase) {
    if (phase != FramePhase::PostLateUpdate || Current() == _seen) return;
    // Through handles: a look may switch other buttons off or destroy them.
    std::vector<Handle<Button>> buttons;
    for (Button* button : _buttons.Live(EnabledSet<Button>::Order::Any)) buttons.emplace_back(button);
    CanvasGroup::InteractionLookup groups;
    for (auto& handle : buttons)
        if (Button* button = handle.Get(); button && button->IsActiveAndEnabled())
            World::RunGuarded([button, &groups] { button->FollowLook(groups); });
    // The buttons' own tints are part of what was looked at.
    _seen = Current();
}

}  // namespace Engine
