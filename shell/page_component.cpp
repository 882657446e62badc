/*
 * Gives page components their access to the opener and to button clicks. Inject must run before a
 * handler calls Opener, but Connect does not need the opener, so buttons can be connected earlier.
 */
#include "shell/page_component.h"

#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"
#include "engine/ui/button.h"
#include "shell/page_opener.h"

void PageComponent::Inject(Engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

PageOpener& PageComponent::Opener() const {
    PageOpener* opener = _pageOpener.Get();
    if (!opener) throw Engine::NullReferenceException(TypeName() + " has no PageOpener");
    return *opener;
}

void PageComponent::Connect(const Engine::Handle<Engine::Button>& button, std::function<void()> handler) {
    if (Engine::Button* target = button.Get()) target->OnClick().Connect(*this, std::move(handler));
}
