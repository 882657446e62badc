#pragma once

#include "shell/page.h"
#include "shell/page_component.h"

// A block for pages that need the network: its reload button goes forward
// to the configured page. No Page value names it; templates carry it.
class NoConnectionPage : public PageComponent {
public:
    explicit NoConnectionPage(Engine::Button* reloadButton = nullptr, Page pageToReturn = Page::MainMenu)
        : _reloadButton(reloadButton), _pageToReturn(pageToReturn) {}
    Page PageToReturn() const { return _pageToReturn; }
    std::string TypeName() const override { return "NoConnectionPage"; }

protected:
    void Awake() override;

private:
    void ReturnToPage();

    Engine::Handle<Engine::Button> _reloadButton;
    Page _pageToReturn;
};
