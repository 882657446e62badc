/*
 * Declares the application's command-line options and fills in the defaults that need the runner's
 * settings. Registration ties an option to a field of the caller's AppOptions, and the value
 * arrives when the command line is parsed. ResolveAppOptions therefore belongs after the parse, or
 * it would take a path still to come for a missing one.
 */
#include "app/app_options.h"

#include <algorithm>
#include <filesystem>

#include "app/builtin_tour.h"
#include "engine/io/app_paths.h"
#include "engine/runner/command_line.h"
#include "engine/runner/launch_config.h"

namespace App {
namespace {

// An option whose value is an http or https folder address.
void AddFolderAddress(Engine::CommandLine& commandLine, const std::string& name, const std::string& help,
                      std::optional<std::string>& target) {
    // The handler runs during the parse, after this function has returned, so it keeps its own
    // copy of the name.
    commandLine.AddValue(name, "URL", help, [name, &target](const std::string& value) {
        if (!Engine::IsWebFolderAddress(value))
            return name + " needs an http or https address without a query, not '" + value + "'";
        target = value;
        // An empty string reports success; a message leaves the target unchanged.
        return std::string();
    });
}

}  // namespace

void AddAppOptions(Engine::CommandLine& commandLine, AppOptions& o) {
    commandLine.AddText("--analytics", "FILE", "the analytics records as JSON lines", o.analyticsPath);
    commandLine.AddText("--ads-sandbox", "FILE", "how the sandbox ad networks behave", o.adsSandboxPath);
    commandLine.AddText("--game-handler", "PROGRAM", "program that opens a handed-off file, or none", o.gameHandler);
    commandLine.AddValue("--locale", "CODE", Engine::JoinAlternatives(LOCALE_CODES), [&o](const std::string& value) {
        if (std::find(LOCALE_CODES.begin(), LOCALE_CODES.end(), value) == LOCALE_CODES.end())
            return "unknown locale '" + value + "' (" + Engine::JoinAlternatives(LOCALE_CODES) + ")";
        o.locale = value;
        return std::string();
    });
    AddFolderAddress(commandLine, "--package-url", "read add-on files from this http or https address",
                     o.packageUrl);
    AddFolderAddress(commandLine, "--catalogue-url",
                     "fetch the catalogue (URL/addons.json) from this http or https address", o.catalogueUrl);
}

AppOptions ResolveAppOptions(AppOptions options, const Engine::LaunchConfig& config) {
    // A path given on the command line wins. With the data folder "data" the default becomes
    // data/analytics.jsonl.
    if (options.analyticsPath.empty())
        options.analyticsPath = (std::filesystem::path(config.dataDir) / "analytics.jsonl").string();
    // The tour shows the pages, not full-screen advertisements over them:
    // unless told otherwise it runs with a sandbox where only native ads fill.
    if (config.builtInTour && !options.adsSandboxPath)
        options.adsSandboxPath = Engine::CombinePath(config.assetsDir, TOUR_ADS_SANDBOX);
    return options;
}

}  // namespace App
