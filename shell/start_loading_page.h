#pragma once

#include "engine/core/handle.h"
#include "shell/page_component.h"

namespace Engine {
class GameObject;
}

class LoadingBar;

// The splash page: runs the loading bar with the banner hidden, then shows
// the tap-to-continue label and waits for the pointer to be held (a finger
// already resting on the screen counts) to open the main menu, show the
// banner and ask for an interstitial, once.
class StartLoadingPage : public PageComponent {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    static constexpr int LEFT_MOUSE_BUTTON = 0;

    StartLoadingPage(LoadingBar* loadingBar = nullptr, Engine::GameObject* tapToContinueText = nullptr);
    bool IsLoaded() const { return _isLoaded; }
    std::string TypeName() const override { return "StartLoadingPage"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CompleteLoading();

    Engine::Handle<LoadingBar> _loadingBar;
    Engine::Handle<Engine::GameObject> _tapToContinueText;
    bool _isLoaded = false;
};
