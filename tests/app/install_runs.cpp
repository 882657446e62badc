/*
 * Gives the install tests a repeatable start: a seed that settles the gate's draws beforehand, a
 * script prefix that reaches the add-on page, and asset folders with chosen files swapped.
 * RunInstall joins these into one run of the application, and the small readers then answer
 * questions about the dump, log or data folder it left. The asset classes own a temporary folder
 * made mostly of links into the source tree, so an object has to outlive the runs that use its
 * path.
 */
#include "tests/app/install_runs.h"

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/io/random.h"
#include "tests/support/dump_query.h"

namespace InstallRuns {

namespace fs = std::filesystem;

// Ends with a line break because RunInstall appends the test's script directly after it.
const char* TO_ADDON_PAGE = R"(await TapToContinueText 10
tap TapToContinueText
wait 0.5
tap OpenAddonsButton
wait 0.5
await Addon:Castle 5
tap Addon:Castle
wait 0.5
)";

// Tries seeds from 1 upwards with a fresh source each, and gives up on a seed at its first draw on
// the wrong side. With false and 2, draws of 70 and 80 are accepted, while 70 and 30 are not. The
// stream name, range and limit must match the gate's, or the chosen seed predicts nothing.
std::string SeedWhere(bool withinChance, int draws) {
    for (uint64_t seed = 1;; ++seed) {
        Engine::RandomSource probe(seed);
        bool all = true;
        for (int i = 0; i < draws && all; ++i)
            all = (probe.Stream("ad chance").Range(0.0f, 100.0f) <= 50.0f) == withinChance;
        if (all) return std::to_string(seed);
    }
}

// A dump without the button also gives false, so a false result alone does not show that the
// installer page is open.
bool OpenButtonEnabled(const nlohmann::json& dump) {
    const nlohmann::json* button = TestSupport::ComponentOf(dump, "AddonInstaller/SafeZone/OpenAddonButton", "Button");
    return button && (*button)["interactable"] == true;
}

int ExceptionLines(const TestSupport::AppRun& run, const std::string& message) {
    int count = 0;
    for (const auto& line : run.log)
        if (line.level == "exception" && line.message == message) ++count;
    return count;
}

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
    auto isTemporary = [](const std::string& name) {
        // 8 characters, a dot, 3 characters and ".temp" make 17. Checking the length first keeps
        // the fixed indexes below in range.
        if (name.size() != 17 || name.compare(12, 5, ".temp") != 0 || name[8] != '.') return false;
        for (int i = 0; i < 12; ++i)
            if (i != 8 && !((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9'))) return false;
        return true;
    };
    std::vector<std::string> found;
    std::error_code error;
    // The error code keeps a folder that does not exist yet from throwing: the result is then
    // empty, which lets callers poll before the copy begins.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (isTemporary(it->path().filename().string())) found.push_back(it->path().string());
    return found;
}

TestSupport::AppRun RunInstall(const std::string& script, const std::string& seed, std::vector<std::string> more,
                               const std::string& gameHandler, std::vector<std::string> launcher) {
    std::vector<std::string> arguments{"--ads-sandbox", NO_FILL_SANDBOX, "--seed", seed, "--game-handler",
                                       gameHandler};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return TestSupport::RunApp({.script = std::string(TO_ADDON_PAGE) + script,
                                .arguments = arguments,
                                .passSeed = false,
                                .launcher = std::move(launcher)});
}

LargePackageAssets::LargePackageAssets(int64_t bytes) {
    const fs::path source = fs::path(ADDON_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "package" && entry.path().filename() != "catalogue")
            fs::create_symlink(entry.path(), _dir.Path() / entry.path().filename());
    fs::create_directories(_dir.Path() / "package/addons");
    // The package to be replaced is not linked, since writing through such a link could overwrite
    // the source tree's own file.
    for (const auto& entry : fs::directory_iterator(source / "package/addons"))
        if (entry.path().filename() != "castle.addonpkg")
            fs::create_symlink(entry.path(), _dir.Path() / "package/addons" / entry.path().filename());
    std::mt19937_64 random(20240611);
    _contents.resize(static_cast<size_t>(bytes));
    // Fills whole 8-byte words only; a remainder keeps the zeros from resize. For 20 bytes, 16 are
    // random and the last 4 are zero.
    for (int64_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t word = random();
        std::memcpy(&_contents[static_cast<size_t>(i)], &word, 8);
    }
    TestSupport::WriteFile(Path() + "/package/" + COPY, _contents);

    // This file is not the shipped one: its entry carries no checksum, so the
    // copy is made as a catalogue without checksums makes it.
    fs::create_directories(_dir.Path() / "catalogue");
    for (const auto& entry : fs::directory_iterator(source / "catalogue"))
        if (entry.path().filename() != "addons.json")
            fs::create_symlink(entry.path(), _dir.Path() / "catalogue" / entry.path().filename());
    auto catalogue = nlohmann::json::parse(TestSupport::ReadFile((source / "catalogue/addons.json").string()));
    for (auto& addon : catalogue["addons"])
        if (addon["fileKey"] == COPY) addon.erase("sha256");
    TestSupport::WriteFile(Path() + "/catalogue/addons.json", catalogue.dump());
}

QuickTimeoutAssets::QuickTimeoutAssets() {
    const fs::path source = fs::path(ADDON_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "settings")
            fs::create_directory_symlink(entry.path(), _dir.Path() / entry.path().filename());
    fs::create_directories(_dir.Path() / "settings");
    for (const auto& entry : fs::directory_iterator(source / "settings"))
        if (entry.path().filename() != "download_settings.json")
            fs::create_symlink(entry.path(), _dir.Path() / "settings" / entry.path().filename());
    // This replaces the whole settings file, so it holds these two keys and nothing from the
    // shipped one.
    TestSupport::WriteFile(_dir / "settings/download_settings.json",
                           R"({"ConnectTimeoutSeconds": 2, "LowSpeedTimeoutSeconds": 1})");
}

}  // namespace InstallRuns
