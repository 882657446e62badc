#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/di/injectable.h"

class PageOpener;

// The entry of the application: asks for 60 frames per second at creation
// and opens the splash page on its first frame.
class ApplicationStartPoint : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Inject(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "ApplicationStartPoint"; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Handle<PageOpener> _pageOpener;
};
