/*
 * Keeps a table of named states, the current name and the time spent in it; Update moves the time
 * on, and NormalizedTime turns it into a fraction when asked.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"

namespace Engine {

void Animator::AddState(const std::string& name, float lengthSeconds, bool loop) {
    _states[name] = State{lengthSeconds, loop};
    // The default state is entered without StateStarted being raised.
    if (_current.empty()) {
        _current = name;
        _time = 0;
    }
}

void Animator::Play(const std::string& stateName) {
    if (!HasState(stateName)) {
        Log::Warning("Animator on " + GetGameObject().Name() + ": state '" + stateName + "' could not be found");
        return;
    }
    _current = stateName;
    _time = 0;
    _stateStarted.Emit(stateName);
}

float Animator::NormalizedTime() const {
    auto it = _states.find(_current);
    if (it == _states.end()) return 0;
    float length = it->second.length;
    // Guards the division: a state without length counts as finished, even a looping one.
    if (length <= 0) return 1;
    float t = _time / length;
    // After 3 s in a 2 s state this is 1.5 when looping and 1 when not.
    return it->second.loop ? t : std::min(t, 1.0f);
}

void Animator::Update() {
    if (_current.empty()) return;
    _time += GetWorld().GetClock().DeltaTime() * _speed;
}

}  // namespace Engine
