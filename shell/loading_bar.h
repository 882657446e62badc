#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tasks/task.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

// A progress bar driven by time alone: it fills over a random duration
// between the minimum and the maximum, pausing once at a random percentage,
// and shows the whole percentage with a percent sign.
//
// A run is a task owned by no component: it runs on scaled game time (a
// time scale of 0 freezes it) even when the bar's objects or the bar itself
// are destroyed first; from then on it leaves those objects alone, and it
// still completes (and calls its callback), so an awaiting caller goes on.
class LoadingBar : public Engine::Component {
public:
    static constexpr int DELAY_PERCENT_MIN = 25;
    static constexpr int DELAY_PERCENT_MAX_EXCLUSIVE = 90;
    static constexpr float DELAY_TIME_MIN = 0.3f;
    static constexpr float DELAY_TIME_MAX = 0.75f;
    static constexpr const char* RANDOM_STREAM = "loading bar";

    LoadingBar() = default;
    LoadingBar(Engine::Image* loadingProgressBar, Engine::GameObject* fullLoadedProgressBar,
               Engine::Text* loadPercentText);

    // Editor values; durations are at least 0.
    void SetDurations(float minDuration, float maxDuration);

    // Starts a run; its first pass happens inside this call. The task
    // completes after the finished state is shown and `onComplete` (may be
    // empty) has returned. Each call is an independent run. The full-bar
    // object must be set: without it the task fails with
    // NullReferenceException.
    Engine::Task<> StartLoading(std::function<void()> onComplete = {});

    std::string TypeName() const override { return "LoadingBar"; }

private:
    float _minDuration = 1.5f;
    float _maxDuration = 2.0f;
    // Carried as editor data; every run pauses once whatever its value.
    bool _doDelayOnce = true;
    Engine::Handle<Engine::Image> _loadingProgressBar;
    Engine::Handle<Engine::GameObject> _fullLoadedProgressBar;
    Engine::Handle<Engine::Text> _loadPercentText;
};
