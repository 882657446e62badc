#include "app/builtin_tour.h"

namespace App {

std::string BuiltInTourScript() {
    return R"(# The built-in tour of the demonstration scene.
frames 30
screenshot tour_01_start
tap DemoButton
tap DemoButton
screenshot tour_02_tapped
drag 540 2000 540 1500 0.5
frames 30
screenshot tour_03_scrolled
tap Row6
key back
screenshot tour_04_selected
tap BlockerToggleButton
tap DemoButton
screenshot tour_05_blocked
tap HideBlockerButton
wait 2
screenshot tour_06_end
)";
}

}  // namespace App
