#pragma once

#include "shell/page.h"
#include "shell/page_component.h"

// A return button: on every press it asks for an interstitial (no chance
// gate; the ads facade decides) and goes back to its page at once, without
// waiting for the advertisement. Sits on the object of the button it serves
// (one is added when missing).
class ReturnButton : public PageComponent {
public:
    explicit ReturnButton(Page pageToReturn = Page::MainMenu) : _pageToReturn(pageToReturn) {}
    Page PageToReturn() const { return _pageToReturn; }
    std::string TypeName() const override { return "ReturnButton"; }

protected:
    void Awake() override;

private:
    void ShowAdThenReturn();
    void ReturnToPage();

    Page _pageToReturn;
};
