#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CommandLine;
struct LaunchConfig;
}  // namespace Engine

namespace App {

// The available locales, in this order.
inline const std::vector<std::string> LOCALE_CODES{"en", "ru"};

// The application's part of the command line; the runner's part is
// Engine::LaunchOptions. A new option is a field here and one line in
// AddAppOptions.
struct AppOptions {
    std::string analyticsPath;  // empty: <data-dir>/analytics.jsonl
    std::optional<std::string> adsSandboxPath;
    std::optional<std::string> gameHandler;  // a program, or "none"
    std::string locale;  // empty: none given (the stored choice or the system language decides)
    std::optional<std::string> packageUrl;  // an http or https folder address
    std::optional<std::string> catalogueUrl;  // an http or https folder address
};

// Adds the application's options to `commandLine`, kept in `options` (both
// must outlive the parse); the locale and the address are checked there.
void AddAppOptions(Engine::CommandLine& commandLine, AppOptions& options);

// The options with the defaults that depend on the runner's settings: the
// analytics file in the data folder, and the tour's sandbox file when the
// built-in tour runs without one.
AppOptions ResolveAppOptions(AppOptions options, const Engine::LaunchConfig& config);

}  // namespace App
