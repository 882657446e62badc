#pragma once

#include "shell/page_component.h"

// The add-on page's versions button: opens the page of the current add-on's
// supported versions. Sits on the button's object (one is added when
// missing). The add-on page's install flow keeps its own component.
class AddonVersionsButton : public PageComponent {
public:
    std::string TypeName() const override { return "AddonVersionsButton"; }

protected:
    void Awake() override;
};
