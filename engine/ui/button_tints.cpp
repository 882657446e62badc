#include "engine/ui/button_tints.h"

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void ButtonTints::Add(Button& button) {
    if (button._tintSequence == 0) button._tintSequence = _nextSequence++;
    _buttons[button._tintSequence] = &button;
}

void ButtonTints::Remove(Button& button) { _buttons.erase(button._tintSequence); }

ButtonTints::Inputs ButtonTints::Current() const {
    return {_world.StructureVersion(), CanvasGroup::InteractionGeneration(), Graphic::TintGeneration()};
}

void ButtonTints::RunPhase(FramePhase phase) {
    if (phase != FramePhase::PostLateUpdate || Current() == _seen) return;
    std::vector<Handle<Button>> buttons;
    buttons.reserve(_buttons.size());
    for (auto it = _buttons.begin(); it != _buttons.end();) {
        if (it->second) {
            buttons.push_back(it->second);
            ++it;
        } else {
            it = _buttons.erase(it);
        }
    }
    for (auto& handle : buttons)
        if (Button* button = handle.Get(); button && button->IsActiveAndEnabled())
            World::RunGuarded([button] { button->FollowLook(); });
    // The buttons' own tints are part of what was looked at.
    _seen = Current();
}

}  // namespace Engine
