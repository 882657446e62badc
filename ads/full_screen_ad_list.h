#pragma once

#include <list>
#include <memory>

namespace Scripts::AD {

// The adapters of one full-screen format in the order they were added, first
// = most preferred. The waterfalls share ownership of the adapters with the
// network controllers that made them.
template <class TAd>
class FullScreenAdList {
public:
    void AddLast(std::shared_ptr<TAd> ad) {
        if (ad) _ads.push_back(std::move(ad));
    }
    // The first adapter whose IsLoaded() is true, or none.
    std::shared_ptr<TAd> GetLoadedAd() const {
        for (auto& ad : _ads)
            if (ad->IsLoaded()) return ad;
        return nullptr;
    }
    bool IsLoaded() const { return GetLoadedAd() != nullptr; }
    size_t Count() const { return _ads.size(); }

private:
    std::list<std::shared_ptr<TAd>> _ads;
};

}  // namespace Scripts::AD
