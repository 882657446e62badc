/*
 * Turns the JSON text of the advertising settings into a GeneralAdSettings value, with a default
 * standing in for whatever cannot be read. LoadFromAssets builds the path, Load reads the file and
 * Parse starts from the defaults, overwriting a field only when its key holds a usable value. The
 * cool-down goes through SetAdCoolDown, so the file and hand-made settings share one lower limit.
 */
#include "ads/general_ad_settings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Scripts::AD::Settings {
namespace {

void WarnKey(const std::string& source, const char* key, const char* expected) {
    Engine::Log::Warning("General ad settings " + source + ": \"" + key + "\" is not " + expected +
                         "; using its default");
}

// A missing key and an explicit null both leave `out` as it was, without a warning; a number or an
// object warns and leaves it too.
void ReadReference(const nlohmann::json& json, const std::string& source, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        WarnKey(source, key, "a text");
}

}  // namespace

GeneralAdSettings GeneralAdSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Warning("General ad settings not found at " + path + "; using the defaults");
        return {};
    }
    std::stringstream text;
    // An empty file gives Parse an empty text, which is not JSON and so ends in the defaults.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

GeneralAdSettings GeneralAdSettings::LoadFromAssets(const std::string& assetsPath) {
    return Load(Engine::CombinePath(assetsPath, ASSET_PATH));
}

GeneralAdSettings GeneralAdSettings::Parse(const std::string& text, const std::string& source) {
    GeneralAdSettings settings;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // caught below together with valid JSON of another shape, such as an array.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("General ad settings " + source + " is not a JSON object; using the defaults");
        return settings;
    }
    // Null counts as a wrong type here and warns, unlike in the references below; 0 and 1 are not
    // taken as booleans either.
    if (auto it = json.find("IsTestAds"); it != json.end()) {
        if (it->is_boolean())
            settings._isTestAds = it->get<bool>();
        else
            WarnKey(source, "IsTestAds", "true or false");
    }
    if (auto it = json.find("AdCoolDown"); it != json.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()))
            settings.SetAdCoolDown(it->get<float>());
        else
            WarnKey(source, "AdCoolDown", "a number of seconds");
    }
    ReadReference(json, source, "ApplovinSettings", settings._applovinSettings);
    ReadReference(json, source, "AdmobSettings", settings._admobSettings);
    ReadReference(json, source, "QuarloAdsSettings", settings._quarloAdsSettings);
    return settings;
}

GeneralAdSettings& GeneralAdSettings::SetIsTestAds(bool value) {
    _isTestAds = value;
    return *this;
}

// -3, NaN and infinity all become 0, while 2.5 stays 2.5.
GeneralAdSettings& GeneralAdSettings::SetAdCoolDown(float seconds) {
    // The asset's minimum is 0, as the editor enforces.
    _adCoolDown = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

GeneralAdSettings& GeneralAdSettings::SetAdmobSettings(std::string reference) {
    _admobSettings = std::move(reference);
    return *this;
}

GeneralAdSettings& GeneralAdSettings::SetQuarloAdsSettings(std::string reference) {
    _quarloAdsSettings = std::move(reference);
    return *this;
}

GeneralAdSettings& GeneralAdSettings::SetApplovinSettings(std::string reference) {
    _applovinSettings = std::move(reference);
    return *this;
}

}  // namespace Scripts::AD::Settings
