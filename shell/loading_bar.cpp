/*
 * Runs the bar as a free coroutine. StartLoading copies the handles, durations and callback into
 * RunLoading, which advances a timer each frame, updates the image and label, pauses once and ends
 * in FinishLoading. Objects are looked up through their handles at each use, so ones destroyed
 * midway are skipped.
 */
#include "shell/loading_bar.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/tasks/waits.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

struct BarObjects {
    Engine::Handle<Engine::Image> progressBar;
    Engine::Handle<Engine::GameObject> fullLoadedBar;
    Engine::Handle<Engine::Text> percentText;
};

void SetPercentText(const BarObjects& bar, int percent) {
    if (Engine::Text* text = bar.percentText.Get()) text->SetText(std::to_string(percent) + "%");
}

void FinishLoading(const BarObjects& bar, const std::function<void()>& onComplete) {
    // Needed even though the loop writes the label: a duration of 0 skips the loop altogether.
    SetPercentText(bar, 100);
    if (Engine::GameObject* full = bar.fullLoadedBar.Get()) full->SetActive(true);
    if (onComplete) onComplete();
}

// The run itself keeps copies of everything it needs, so it never reaches
// back into the component that started it.
Engine::Task<> RunLoading(Engine::World& world, BarObjects bar, float minDuration, float maxDuration,
                          std::function<void()> onComplete) {
    // Required only at the start; if it is destroyed later, FinishLoading skips it.
    Engine::GameObject* full = bar.fullLoadedBar.Get();
    if (!full) throw Engine::NullReferenceException("LoadingBar has no full-loaded progress bar");
    full->SetActive(false);

    // All three draws below share this stream, so their order decides which value each one gets.
    Engine::RandomStream& random = world.Random().Stream(LoadingBar::RANDOM_STREAM);
    const float duration = random.Range(minDuration, maxDuration);
    float timer = 0;
    const int delayPercent = random.Range(LoadingBar::DELAY_PERCENT_MIN, LoadingBar::DELAY_PERCENT_MAX_EXCLUSIVE);
    const float delayTime = random.Range(LoadingBar::DELAY_TIME_MIN, LoadingBar::DELAY_TIME_MAX);
    bool isDelayed = false;

    while (timer < duration) {
        timer += world.GetClock().DeltaTime();
        const float t = timer / duration;
        // The last pass overshoots the duration by part of a frame; the label
        // never reads more than 100%.
        const int percent = std::min(static_cast<int>(t * 100), 100);
        // Compares with >= because a frame can jump past the value: with delayPercent 40, passes
        // at 39 and 41 pause at 41. The flag prevents a second pause.
        if (!isDelayed && percent >= delayPercent) {
            isDelayed = true;
            // The timer stands still during the wait, so the pause adds to the run: a duration of
            // 2 seconds with a 0.5 second pause takes about 2.5. The image and label keep the
            // previous pass's values meanwhile.
            co_await Engine::Delay(delayTime);
        }
        if (Engine::Image* image = bar.progressBar.Get()) image->SetFillAmount(t);
        SetPercentText(bar, percent);
        co_await Engine::NextFrame();
    }
    FinishLoading(bar, onComplete);
}

}  // namespace

LoadingBar::LoadingBar(Engine::Image* loadingProgressBar, Engine::GameObject* fullLoadedProgressBar,
                       Engine::Text* loadPercentText)
    : _loadingProgressBar(loadingProgressBar), _fullLoadedProgressBar(fullLoadedProgressBar),
      _loadPercentText(loadPercentText) {}

void LoadingBar::SetDurations(float minDuration, float maxDuration) {
    _minDuration = minDuration < 0 ? 0 : minDuration;
    _maxDuration = maxDuration < 0 ? 0 : maxDuration;
}

Engine::Task<> LoadingBar::StartLoading(std::function<void()> onComplete) {
    // Values are copied here, so a later SetDurations does not affect a run already started.
    return RunLoading(GetWorld(), {_loadingProgressBar, _fullLoadedProgressBar, _loadPercentText}, _minDuration,
                      _maxDuration, std::move(onComplete));
}
