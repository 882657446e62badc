#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/di/injectable.h"

class PageOpener;

// Watches the back key (the escape key code). Each press asks for an
// interstitial, then steps back along the page tree, in the same frame,
// unless a BackKeyConsumer on an active object takes the press.
class AndroidBackButtonHandler : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    void Inject(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "AndroidBackButtonHandler"; }

protected:
    void Update() override;

private:
    Engine::Handle<PageOpener> _pageOpener;
};
