#pragma once

#include <cstdint>
#include <functional>

namespace Scripts::AD::AdsInterfaces {

// A network's banner. It raises its loaded event, carrying itself, each time
// it has loaded; subscribers are called in the order they subscribed. The
// event may be raised on a thread of the network client's.
class IBannerAd {
public:
    using LoadedHandler = std::function<void(IBannerAd&)>;
    using SubscriptionId = uint64_t;

    virtual ~IBannerAd() = default;
    // OnLoadedEvent: subscribe returns the id that unsubscribes.
    virtual SubscriptionId SubscribeOnLoadedEvent(LoadedHandler handler) = 0;
    virtual void UnsubscribeOnLoadedEvent(SubscriptionId id) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Scripts::AD::AdsInterfaces
