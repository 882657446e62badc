#pragma once

#include "engine/core/component.h"

// A component that may take the back key before the page tree does (a
// search field clears its text instead of leaving the page). The back key's
// interstitial request is made either way.
class BackKeyConsumer : public Engine::Component {
public:
    // True when the press was used up here: the page then stays.
    virtual bool ConsumeBackKey() = 0;
};
