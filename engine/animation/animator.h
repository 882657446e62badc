#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace Engine {

// Plays named states, one at a time. A state has a length in seconds and
// loops or holds its last frame; the animator advances the current state in
// its Update on scaled time times `Speed()`. States are the editor data: the
// scene adds them with AddState; the first one added is the default state
// and is entered as it is added.
class Animator : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    struct State {
        float length = 1;
        bool loop = true;
    };

    void AddState(const std::string& name, float lengthSeconds, bool loop = true);
    bool HasState(const std::string& name) const { return _states.count(name) > 0; }

    // Switches to the state at once, from its start (also when it is the
    // current one). An unknown name logs a warning and changes nothing.
    void Play(const std::string& stateName);

    const std::string& CurrentStateName() const { return _current; }
    bool IsInState(const std::string& name) const { return !_current.empty() && _current == name; }
    // Time in the state divided by its length: grows past 1 on looping states
    // (the whole part counts the loops), stops at 1 otherwise.
    float NormalizedTime() const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Raised with the new state's name on every Play that succeeds.
    Sink<const std::string&> StateStarted() { return _stateStarted; }

    std::string TypeName() const override { return "Animator"; }

protected:
    void Update() override;

private:
    std::map<std::string, State> _states;
    std::string _current;
    float _time = 0;
    float _speed = 1;
    Signal<const std::string&> _stateStarted;
};

}  // namespace Engine
