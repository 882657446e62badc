#pragma once

#include <functional>
#include <string>

namespace Platform {

// The values and listener contracts of the second ad network's client
// (Quarlo Ads). Error kinds travel by name ("internal", "no-fill",
// "invalid-argument", "not-initialized", "not-ready", ...), printed as given
// where a log line names the kind.

// What the client reports when a shown creative closes.
enum class QuarloShowCompletionState { Completed, Skipped };
// "completed", "skipped".
const char* QuarloCompletionName(QuarloShowCompletionState state);

// Where the banner sits on screen (inside the safe area).
enum class QuarloBannerPosition { BottomCenter, TopCenter };

// Told once how one Initialize() call ended.
class IQuarloInitializationListener {
public:
    virtual ~IQuarloInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

// Told once how one Load() of a placement ended.
class IQuarloLoadListener {
public:
    virtual ~IQuarloLoadListener() = default;
    virtual void OnQuarloAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnQuarloAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                         const std::string& message) = 0;
};

// Told what happens to one Show() of a placement: start (and clicks), then
// either completion or failure.
class IQuarloShowListener {
public:
    virtual ~IQuarloShowListener() = default;
    virtual void OnQuarloAdsShowStart(const std::string& placementId) = 0;
    virtual void OnQuarloAdsShowClick(const std::string& placementId) = 0;
    virtual void OnQuarloAdsShowComplete(const std::string& placementId, QuarloShowCompletionState state) = 0;
    virtual void OnQuarloAdsShowFailure(const std::string& placementId, const std::string& error,
                                        const std::string& message) = 0;
};

// The callbacks of one banner load; either may be empty.
struct QuarloBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

}  // namespace Platform
