/*
 * Turns a JSON settings text into ApplovinParameters. Load reads the file and hands its text to
 * Parse, which looks up five top-level string keys; a field whose key is absent or unusable stays
 * empty.
 */
#include "ads/admob/applovin_parameters.h"

#include <nlohmann/json.hpp>

#include "ads/admob/settings_reading.h"
#include "engine/io/log.h"

namespace Assets::Scripts::AD::Applovin {

ApplovinParameters ApplovinParameters::Load(const std::string& path) {
    auto text = ::Scripts::AD::Admob::Detail::ReadSettingsFile(path, "Applovin parameters");
    // When no text could be read, the result is an object with all its fields empty.
    return text ? Parse(*text, path) : ApplovinParameters{};
}

ApplovinParameters ApplovinParameters::Parse(const std::string& text, const std::string& source) {
    ApplovinParameters parameters;
    // The false argument turns off exceptions: broken text yields a discarded value, caught below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("Applovin parameters " + source + " is not a JSON object; using the defaults");
        return parameters;
    }
    auto read = [&](const char* key, std::string& out) {
        auto it = json.find(key);
        // A null is treated as absent, without a warning.
        if (it == json.end() || it->is_null()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Engine::Log::Warning("Applovin parameters " + source + ": \"" + key + "\" is not a text; using its default");
    };
    read("SdkKey", parameters._sdkKey);
    read("BannerAdUnitId", parameters._bannerAdUnitId);
    read("InterstitialAdUnitId", parameters._interstitialAdUnitId);
    read("RewardedAdUnitId", parameters._rewardedAdUnitId);
    read("AppOpenAdUnitId", parameters._appOpenAdUnitId);
    return parameters;
}

}  // namespace Assets::Scripts::AD::Applovin
