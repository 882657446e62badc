/*
 * Registers the scene's animator, opener and provider with the container, which is where
 * PageOpener::Inject and PageComponent::Inject resolve them from.
 */
#include "shell/page_installers.h"

#include "engine/di/di_container.h"
#include "shell/page_animator.h"
#include "shell/page_opener.h"
#include "shell/page_provider.h"

void PageAnimatorInstaller::InstallBindings(Engine::DiContainer& container) {
    container.BindSingleFromScene<PageAnimator>();
}

void PageOpenerInstaller::InstallBindings(Engine::DiContainer& container) {
    container.BindSingleFromScene<PageOpener>();
}

void PageProviderInstaller::InstallBindings(Engine::DiContainer& container) {
    container.BindSingleFromScene<PageProvider>();
}
