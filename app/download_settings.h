#pragma once

#include <string>

#include "engine/web/web_request_settings.h"

namespace App {

// The settings asset of add-on downloads: where the package data folder is
// (empty: the local one inside the assets), where a catalogue is fetched
// from (empty: the built-in one is used) and the limits of network
// transfers. Keys that are missing take their defaults; a value of the wrong
// kind gives one warning naming it and takes its default.
struct DownloadSettings {
    static constexpr const char* ASSET_PATH = "settings/download_settings.json";

    std::string packageUrl;  // an http or https folder address, or ""
    std::string catalogueUrl;  // an http or https folder address, or ""
    Engine::WebRequestSettings web;

    static DownloadSettings LoadFromAssets(const std::string& assetsPath);
    static DownloadSettings Parse(const std::string& text, const std::string& source);
};

}  // namespace App
