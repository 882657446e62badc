#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/di/injectable.h"

namespace Engine {
class Button;
}

class PageOpener;

// Base of the page components that only turn button clicks into page
// changes: it receives the opener by injection and connects handlers that
// run only while the component lives.
class PageComponent : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::DiContainer& container) override;

protected:
    // The opener; throws NullReferenceException when it was never injected.
    PageOpener& Opener() const;
    // Connects `handler` to the button's click; an absent button is skipped.
    void Connect(const Engine::Handle<Engine::Button>& button, std::function<void()> handler);

private:
    Engine::Handle<PageOpener> _pageOpener;
};
