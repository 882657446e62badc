#pragma once

#include "engine/core/signal.h"

namespace Scripts::AD::AdsInterfaces {

// A network's banner. It raises its loaded event, carrying itself, each time
// it has loaded; handlers run in the order they were connected. The event may
// be raised on a thread of the network client's.
class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual Engine::Sink<IBannerAd&> OnLoadedEvent() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Scripts::AD::AdsInterfaces
