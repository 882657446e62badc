/*
 * Reads the network's settings from a JSON file. Load fetches the text and Parse interprets it;
 * problems lead to a warning and default values, not an exception.
 */
#include "ads/second_network/quarlo_ads_parameters.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/log.h"

namespace Scripts::AD::Settings {

QuarloAdsParameters QuarloAdsParameters::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Warning("Quarlo Ads parameters not found at " + path + "; using the defaults");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

QuarloAdsParameters QuarloAdsParameters::Parse(const std::string& text, const std::string& source) {
    QuarloAdsParameters parameters;
    // The last argument turns off parse exceptions: malformed or empty text yields a discarded
    // value, caught by the check below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("Quarlo Ads parameters " + source + " is not a JSON object; using the defaults");
        return parameters;
    }
    // A missing or null GameId keeps the default silently, while {"GameId": 5} keeps it with a
    // warning.
    if (auto it = json.find("GameId"); it != json.end() && !it->is_null()) {
        if (it->is_string())
            parameters._gameId = it->get<std::string>();
        else
            Engine::Log::Warning("Quarlo Ads parameters " + source + ": \"GameId\" is not a text; using its default");
    }
    return parameters;
}

}  // namespace Scripts::AD::Settings
