#pragma once

#include <string>

namespace Scripts::AD::Settings {

// The second network's settings asset (assets/settings/quarlo_ads_parameters.json):
//   {"GameId": "..."}
// GameId is the network's identifier of the Android application.
class QuarloAdsParameters {
public:
    QuarloAdsParameters() = default;
    explicit QuarloAdsParameters(std::string gameId) : _gameId(std::move(gameId)) {}

    const std::string& GameId() const { return _gameId; }

    // Reads the asset. A missing file or one that is not a JSON object gives
    // one warning and the defaults (no game id); a GameId that is not a text
    // gives one warning naming it and keeps the default.
    static QuarloAdsParameters Load(const std::string& path);
    static QuarloAdsParameters Parse(const std::string& text, const std::string& source);

private:
    std::string _gameId;
};

}  // namespace Scripts::AD::Settings
