/*
 * Works out from the referee, the pause menu and the keyboard focus whether the controls may act,
 * and switches two components to match.
 */
#include "arena/arena_input_gate.h"

#include "arena/arena_referee.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "gameplay/pause_menu.h"
#include "gameplay/player_controller.h"

namespace Arena {
namespace {

// Update runs every frame, so SetEnabled is called only on a change.
void Switch(Engine::Component& component, bool enabled) {
    if (component.Enabled() != enabled) component.SetEnabled(enabled);
}

}  // namespace

bool ArenaInputGate::Over() const { return referee && referee->IsOver(); }

// A field takes the keyboard when it is pressed, which also selects it.
bool ArenaInputGate::Typing() const {
    auto* events = GetWorld().FindSystem<Engine::EventSystem>();
    // With no event system or nothing selected, nobody is typing.
    Engine::GameObject* selected = events ? events->CurrentSelected() : nullptr;
    if (!selected) return false;
    auto* field = selected->GetComponent<Engine::InputField>();
    return field && field->IsFocused();
}

bool ArenaInputGate::AllowsGameplay() const {
    return !Over() && !(pauseMenu && pauseMenu->IsPaused()) && !Typing();
}

void ArenaInputGate::Update() {
    // Being paused does not switch the pause key off, or it could not end the pause.
    if (pauseMenu) Switch(*pauseMenu, !Over() && !Typing());
    if (steering) Switch(*steering, AllowsGameplay());
}

}  // namespace Arena
