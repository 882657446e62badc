/*
 * Carries out page changes one at a time. Open and Return differ only in the direction they pass
 * to Change, which checks the guard, creates the new page, starts both slides and remembers the
 * new page. That remembered page is what the next change slides out and what OpenLastPage steps
 * back from.
 */
#include "shell/page_opener.h"

#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"
#include "engine/schedule/scheduler.h"
#include "engine/ui/rect_transform.h"
#include "shell/page_animator.h"
#include "shell/page_provider.h"

void PageOpener::Inject(Engine::DiContainer& container) {
    _pageProvider = &container.Resolve<PageProvider>();
    _pageAnimator = &container.Resolve<PageAnimator>();
    _diContainer = &container;
}

void PageOpener::ComputeOpeningTime() {
    if (_openingTimeComputed) return;
    _openingTimeComputed = true;
    PageAnimator* animator = _pageAnimator.Get();
    if (!animator) throw Engine::NullReferenceException("PageOpener has no PageAnimator");
    // With an AnimationDuration of 0.4 the guard lasts 0.3 seconds, so a new change can be
    // accepted during the last 0.1 seconds of a slide.
    _openingTime = animator->AnimationDuration() * OPENING_TIME_FACTOR;
}

void PageOpener::Open(Page pageName) { Change(pageName, Direction::Forward); }

void PageOpener::Return(Page pageName) { Change(pageName, Direction::Back); }

void PageOpener::Change(Page pageName, Direction direction) {
    if (_isOpening) return;
    // An opening before the opener's first frame (another component's first
    // frame may come earlier) still gets the full guard time.
    ComputeOpeningTime();
    PageProvider* provider = _pageProvider.Get();
    PageAnimator* animator = _pageAnimator.Get();
    if (!provider || !animator || !_diContainer)
        throw Engine::NullReferenceException("PageOpener is used before its dependencies were injected");

    _isOpening = true;
    // The timer is set before the template lookup, which throws for an unlisted page; the guard
    // then still ends and the page on screen stays.
    Engine::Invoke(*this, [this] { StopOpening(); }, _openingTime);

    const Engine::Prefab& prefab = provider->GetPagePrefab(pageName);
    Engine::GameObject& page = _diContainer->Instantiate(prefab, &GetGameObject());

    // The handle is empty on the first change, and then only the new page slides.
    if (Engine::RectTransform* last = _lastOpenedPageRect.Get()) {
        if (direction == Direction::Forward)
            animator->Close(*last);
        else
            animator->ReturnClose(*last);
    }
    Engine::RectTransform& rect = Engine::RectTransform::Of(page);
    if (direction == Direction::Forward)
        animator->Open(rect);
    else
        animator->ReturnOpen(rect);

    _lastOpenedPageRect = &rect;
    _lastOpenedPage = pageName;
}

// Each step goes through Return, so the guard applies here too. From Politics, two accepted steps
// lead to Settings and then MainMenu.
void PageOpener::OpenLastPage() {
    switch (_lastOpenedPage) {
        case Page::StartLoading:
        case Page::MainMenu: return;
        case Page::Instruction:
        case Page::Settings:
        case Page::Addons: Return(Page::MainMenu); return;
        case Page::Politics: Return(Page::Settings); return;
        case Page::AddonInfo: Return(Page::Addons); return;
        case Page::AddonSupportedVersions: Return(Page::AddonInfo); return;
        case Page::AddonInstaller:
            // The query runs on every call, so a download finished while the installer page is
            // open changes the step. Until then, repeated steps alternate between the installer
            // and CancelInstall.
            Return(_isCurrentAddonDownloaded() ? Page::AddonInfo : Page::CancelInstall);
            return;
        case Page::CancelInstall: Return(Page::AddonInstaller); return;
    }
}
