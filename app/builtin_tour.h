#pragma once

#include <string>

namespace App {

// The script a headless run without --script follows: it taps around the
// scene and takes screenshots (tour_*.png) into the screenshots folder.
std::string BuiltInTourScript();

}  // namespace App
