#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/temp_dir.h"

// What the end-to-end runs of the install flow share.
namespace InstallRuns {

inline const std::string NO_FILL_SANDBOX = std::string(ADDON_SOURCE_DIR) + "/tests/app/no_fill_sandbox.json";
inline const std::string STAND_IN_GAME = std::string(ADDON_BINARY_DIR) + "/tools/addon-stand-in-game";
inline const std::string COPY = "addons/castle.addonpkg";
inline const char* INSTALLER_BAR = "AddonInstaller/SafeZone/LoadingBar/FullLoadedProgressBar";

// From the splash to the add-on page of the first add-on.
extern const char* TO_ADDON_PAGE;

// The first seed whose first `draws` draws of the install button's gate all
// fall on the asked side (at most 50 of 100: interstitial and installer).
std::string SeedWhere(bool withinChance, int draws);

// The installer's open button is interactable in the dump.
bool OpenButtonEnabled(const nlohmann::json& dump);

// Exception lines of the log with exactly that message.
int ExceptionLines(const TestSupport::AppRun& run, const std::string& message);

// The temporary files of copies (named like "abcdefgh.ijk.temp") in a folder.
std::vector<std::string> TemporaryFilesIn(const std::string& folder);

// Runs TO_ADDON_PAGE and then `script` with the no-fill sandbox and `seed`.
// Runs that do not look at the game's record hand off to no game at all, so
// that nothing can write outside the test's folders. A launcher runs the
// executable (for example in a namespace without network).
TestSupport::AppRun RunInstall(const std::string& script, const std::string& seed,
                               std::vector<std::string> more = {}, const std::string& gameHandler = "none",
                               std::vector<std::string> launcher = {});

// The assets with the sample add-on file replaced by a large one of random
// bytes: links to the source tree's folders and files beside one generated file.
class LargePackageAssets {
public:
    explicit LargePackageAssets(int64_t bytes);
    std::string Path() const { return _dir.Path().string(); }
    const std::string& Contents() const { return _contents; }

private:
    TestSupport::TempDir _dir;
    std::string _contents;
};

// The shipped assets with the download settings replaced, so that a stalled
// server times out in a second.
class QuickTimeoutAssets {
public:
    QuickTimeoutAssets();
    std::string Path() const { return _dir.Path().string(); }

private:
    TestSupport::TempDir _dir;
};

}  // namespace InstallRuns
