#pragma once

#include <string>

namespace App {

// The script a headless run without --script follows in the scene: it taps
// around and takes screenshots (tour_*.png) into the screenshots folder.
std::string BuiltInTourScript(const std::string& scene);

// The ad sandbox file (under the assets folder) the tour uses when the run
// names none.
inline constexpr const char* TOUR_ADS_SANDBOX = "tour/ads_sandbox.json";

}  // namespace App
