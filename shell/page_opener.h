#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/di/injectable.h"
#include "shell/page.h"

namespace Engine {
class DiContainer;
class RectTransform;
}  // namespace Engine

class PageAnimator;
class PageProvider;

// The only way between pages. Its object is the parent of every page it
// creates. Each accepted change creates the new page from its template
// through the container, slides the page on screen out and the new one in,
// and sets a guard for AnimationDuration x 0.75 seconds of scaled game time
// during which further requests are dropped (not queued).
class PageOpener : public Engine::Component, public Engine::IInjectable {
public:
    // Part of AnimationDuration during which requests are dropped.
    static constexpr float OPENING_TIME_FACTOR = 0.75f;

    // Whether the current add-on's file has been copied, which decides the
    // step back from the installer page. The catalogue keeps that flag; the
    // composition root passes the question in, so the shell needs no catalogue.
    using DownloadedQuery = std::function<bool()>;

    explicit PageOpener(DownloadedQuery isCurrentAddonDownloaded)
        : _isCurrentAddonDownloaded(std::move(isCurrentAddonDownloaded)) {}

    void Inject(Engine::DiContainer& container) override;

    // Forward to a page (the opening slides).
    void Open(Page pageName);
    // Back to a page (the returning slides).
    void Return(Page pageName);
    // One step back along the fixed tree of pages; nothing on the splash page
    // and the main menu. From the installer the step depends on whether the
    // current add-on has been downloaded.
    void OpenLastPage();

    bool IsOpening() const { return _isOpening; }
    Page LastOpenedPage() const { return _lastOpenedPage; }
    float OpeningTime() const { return _openingTime; }

    std::string TypeName() const override { return "PageOpener"; }

protected:
    void Start() override { ComputeOpeningTime(); }

private:
    enum class Direction { Forward, Back };
    void Change(Page pageName, Direction direction);
    void StopOpening() { _isOpening = false; }
    // Once, on the first frame or at the first change if that comes first.
    void ComputeOpeningTime();

    DownloadedQuery _isCurrentAddonDownloaded;
    Engine::Handle<PageProvider> _pageProvider;
    Engine::Handle<PageAnimator> _pageAnimator;
    Engine::DiContainer* _diContainer = nullptr;  // lives as long as the world
    Engine::Handle<Engine::RectTransform> _lastOpenedPageRect;
    Page _lastOpenedPage = Page::StartLoading;
    bool _isOpening = false;
    float _openingTime = 0;
    bool _openingTimeComputed = false;
};
