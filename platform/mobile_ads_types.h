#pragma once

#include <string>

namespace Platform {

// The values the first network's client passes around.

// A load error or a display error: the network's code and its message.
struct AdError {
    int code = 0;
    std::string message;
};
using LoadAdError = AdError;

// An error of the consent step.
struct FormError {
    int code = 0;
    std::string message;
};

// A request for an advertisement. The default request has no keywords and no
// extras, which is all this application sends.
struct AdRequest {};

// The standard banner: 320 by 50 density-independent pixels.
enum class AdSize { Banner };
// Where a banner view sits: at the bottom of the safe area, centred.
enum class AdPosition { Bottom };

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// What the application-state notification reports.
enum class AppState { Foreground, Background };

// What the client passes when it has initialised; nothing in it is read.
struct InitializationStatus {};

// The parameters of a consent information update.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    // No debug settings: no forced geography and no test devices.
};

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, Native };

// "app_open", "interstitial", "rewarded", "banner", "native".
const char* AdFormatName(AdFormat format);

}  // namespace Platform
