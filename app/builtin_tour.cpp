/*
 * Holds two tour scripts as plain text and picks one by the scene's name. ReadScript in the player
 * takes the text first and replaces it when the run names a script file. It parses the result on
 * every run, the interactive one included, so a wrong line in a tour ends the run with status 1
 * before any window opens.
 */
#include "app/builtin_tour.h"

#include "app/scenes.h"

namespace App {

namespace {

// Every page that exists, one screenshot each; slides take 0.4 s.
const char* CATALOGUE_TOUR = R"(# The built-in tour of the application.
wait 0.6
screenshot tour_01_splash_loading
await TapToContinueText 10
screenshot tour_02_splash_loaded
tap TapToContinueText
wait 0.5
screenshot tour_03_main_menu
tap OpenInstructionsButton
wait 0.5
screenshot tour_04_instructions
tap ReturnButton
wait 0.5
tap OpenSettingsButton
wait 0.5
screenshot tour_05_settings
tap OpenPoliticsPageButton
wait 0.5
screenshot tour_06_privacy_policy
tap PolicyAcceptButton
wait 0.5
tap OpenAddonsButton
wait 0.5
screenshot tour_07_addons
key back
wait 0.5
screenshot tour_08_main_menu_again
# The install flow: with seed 1 the install button's gate takes the direct
# path, then the confirm window, then the direct path again.
tap OpenAddonsButton
wait 0.5
await Addon:Castle 5
tap Addon:Castle
wait 0.5
screenshot tour_09_addon_page
tap OpenAddonInstallerButton
wait 0.5
screenshot tour_10_installer_copying
await AddonInstaller/SafeZone/LoadingBar/FullLoadedProgressBar 10
screenshot tour_11_installer_done
tap OpenAddonButton
frames 2
tap ReturnButton
wait 0.5
tap OpenAddonInstallerButton
wait 0.5
screenshot tour_12_confirm_window
tap ConfirmWindow/HideButton
wait 0.5
tap OpenAddonInstallerButton
wait 0.5
tap ReturnButton
wait 0.5
screenshot tour_13_cancel_install
tap AgreeButton
wait 0.5
)";

}  // namespace

std::string BuiltInTourScript(const std::string& scene) {
    // Any other name gets the catalogue tour, "arena" included. Its commands address objects by
    // name, such as the OpenAddonInstallerButton that AddonInfoTemplate creates, so renaming an
    // object in a page template means changing the tour too.
    if (scene != DEMO_SCENE) return CATALOGUE_TOUR;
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
