#pragma once

#include <optional>
#include <string>

namespace Platform {

// How the sandbox ad networks behave in one run, read from the file given
// with --ads-sandbox. Every key is optional; what is left out keeps the
// default written here. A key or value that is not understood gives one
// warning naming it, and only that key keeps its default.

// What a load request gets: an advertisement, the network's no-fill answer,
// or an error.
enum class SandboxLoad { Fill, NoFill, Error };
// Whether a shown creative displays or fails to.
enum class SandboxShow { Ok, Fail };

struct AdmobInitializeConfig {
    double latency = 0.5;
    bool complete = true;  // false: the client never reports that it is ready
};

struct AdmobConsentConfig {
    bool formRequired = false;  // "required" shows the form; "not-required" answers at once
    std::optional<std::string> updateError;  // message of an error answering the information update
    std::optional<std::string> formError;    // message of an error answering the form step
};

// A full-screen format of the first network (app-open, interstitial, rewarded).
struct AdmobFullScreenConfig {
    SandboxLoad load = SandboxLoad::Fill;
    double latency = 1.0;
    int failFirst = 0;  // the first N loads fail with errorCode before `load` applies
    int errorCode = 0;
    std::string errorMessage = "Internal error";
    SandboxShow show = SandboxShow::Ok;
    std::string displayError = "Display failed";
    std::optional<double> autoClose;  // seconds after showing; none waits for the close button
    // Rewarded only.
    bool reward = true;
    double rewardAfter = 3.0;
};

struct AdmobBannerConfig {
    SandboxLoad load = SandboxLoad::Fill;
    double latency = 1.0;
    int failFirst = 0;
    int errorCode = 0;
    std::string errorMessage = "Internal error";
};

struct AdmobNativeAssetsConfig {
    bool adChoices = true;
    bool icon = true;
    bool image = true;
    bool advertiser = true;
    bool body = true;
    std::optional<std::string> callToAction = std::string("Install");  // null: none
};

struct AdmobNativeConfig {
    SandboxLoad load = SandboxLoad::Fill;
    double latency = 1.0;
    int failFirst = 0;
    int errorCode = 0;
    std::string errorMessage = "Internal error";
    AdmobNativeAssetsConfig assets;
};

struct AdmobSandboxConfig {
    AdmobInitializeConfig initialize;
    AdmobConsentConfig consent;
    AdmobFullScreenConfig appOpen;
    AdmobFullScreenConfig interstitial;
    AdmobFullScreenConfig rewarded;
    AdmobBannerConfig banner;
    AdmobNativeConfig native;
};

struct QuarloInitializeConfig {
    double latency = 0.5;
    bool fails = false;
    std::string error = "internal";  // the error kind's name, printed as given
    std::string message = "Initialization failed";
};

// A full-screen format of the second network (interstitial, rewarded).
struct QuarloFullScreenConfig {
    SandboxLoad load = SandboxLoad::Fill;
    double latency = 1.0;
    std::string error = "no-fill";  // the load error kind's name
    std::string errorMessage = "Load failed";
    SandboxShow show = SandboxShow::Ok;
    std::string showError = "internal";
    std::string showMessage = "Show failed";
    bool completed = true;  // the completion state reported at close: "completed" or "skipped"
    std::optional<double> autoClose;
};

struct QuarloBannerConfig {
    SandboxLoad load = SandboxLoad::Fill;
    double latency = 1.0;
    std::string errorMessage = "Banner failed";
};

struct QuarloSandboxConfig {
    QuarloInitializeConfig initialize;
    QuarloFullScreenConfig interstitial;
    QuarloFullScreenConfig rewarded;
    QuarloBannerConfig banner;
};

struct AdsSandboxConfig {
    AdmobSandboxConfig admob;
    QuarloSandboxConfig quarlo;

    // The message a no-fill answer carries, for both networks.
    static constexpr const char* NO_FILL_MESSAGE = "No fill";
    // The first network's no-fill error code.
    static constexpr int ADMOB_NO_FILL_CODE = 3;

    // Reads the file. A missing or non-JSON file gives one warning and all
    // defaults.
    static AdsSandboxConfig Load(const std::string& path);
    // Parses the file's text; `source` names it in warnings.
    static AdsSandboxConfig Parse(const std::string& text, const std::string& source);
};

}  // namespace Platform
