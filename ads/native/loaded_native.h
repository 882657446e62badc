#pragma once

#include <memory>

namespace Platform {
class AdLoader;
class NativeAd;
}  // namespace Platform

namespace Scripts::AD::Admob {

// A loader and the native advertisement it loaded.
// Kept as the native-ad design defines it, though nothing uses it (the pool holds bare ads).
class LoadedNative {
public:
    LoadedNative(std::shared_ptr<Platform::AdLoader> adLoader, std::shared_ptr<Platform::NativeAd> nativeAd)
        : AdLoader(std::move(adLoader)), NativeAd(std::move(nativeAd)) {}

    const std::shared_ptr<Platform::AdLoader> AdLoader;
    const std::shared_ptr<Platform::NativeAd> NativeAd;
};

}  // namespace Scripts::AD::Admob
