/*
 * Turns a JSON settings text into AdmobParameters, keeping a default wherever a value is missing
 * or unusable. Load reads the file and passes its text to Parse, which checks one key at a time,
 * so a bad value costs a warning and leaves the others in force.
 */
#include "ads/admob/admob_parameters.h"

#include <nlohmann/json.hpp>

#include "ads/admob/settings_reading.h"
#include "engine/io/log.h"

namespace Scripts::AD::Settings {
namespace {

void Warn(const std::string& source, const std::string& key, const char* expected) {
    Engine::Log::Warning("Admob parameters " + source + ": \"" + key + "\" is not " + expected +
                         "; using its default");
}

}  // namespace

AdmobParameters AdmobParameters::Load(const std::string& path) {
    auto text = Admob::Detail::ReadSettingsFile(path, "Admob parameters");
    return text ? Parse(*text, path) : AdmobParameters{};
}

AdmobParameters AdmobParameters::Parse(const std::string& text, const std::string& source) {
    AdmobParameters parameters;
    // With the last argument false, a syntax error or an empty text gives a discarded value
    // instead of an exception.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("Admob parameters " + source + " is not a JSON object; using the defaults");
        return parameters;
    }
    if (auto keys = json.find("Keys"); keys != json.end()) {
        if (!keys->is_object()) {
            Warn(source, "Keys", "an object");
        } else {
            auto read = [&](const char* key, std::string& out) {
                auto it = keys->find(key);
                // A null counts as absent and gives no warning.
                if (it == keys->end() || it->is_null()) return;
                if (it->is_string())
                    out = it->get<std::string>();
                else
                    Warn(source, std::string("Keys.") + key, "a text");
            };
            read("BannerAdId", parameters._keys.BannerAdId);
            read("InterstitialAdId", parameters._keys.InterstitialAdId);
            read("RewardedAdId", parameters._keys.RewardedAdId);
            read("NativeAdId", parameters._keys.NativeAdId);
            read("AppOpenAdId", parameters._keys.AppOpenAdId);
        }
    }
    if (auto it = json.find("NativePoolSize"); it != json.end()) {
        // The range is checked in 64 bits before narrowing to int; 2.0 is rejected too, since the
        // library reads it as a float.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 1000)
            parameters._nativePoolSize = it->get<int>();
        else
            Warn(source, "NativePoolSize", "a whole number from 0 to 1000");
    }
    if (auto it = json.find("NativeDisablerLayer"); it != json.end()) {
        // A mask can be written signed or unsigned: 4294967295 and -1 are both stored as -1, all
        // 32 bits set, and 2147483648 becomes -2147483648, bit 31 alone.
        if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= UINT32_MAX)
            parameters._nativeDisablerLayer = static_cast<int32_t>(static_cast<uint32_t>(it->get<int64_t>()));
        else
            Warn(source, "NativeDisablerLayer", "a layer mask");
    }
    return parameters;
}

}  // namespace Scripts::AD::Settings
