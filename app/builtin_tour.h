#pragma once

#include <string>

namespace App {

// The script a headless run without --script follows in the scene: it taps
// around and takes screenshots (tour_*.png) into the screenshots folder.
std::string BuiltInTourScript(const std::string& scene);

}  // namespace App
