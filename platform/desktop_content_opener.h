#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/java_bridge.h"

namespace Platform {

// The content-opener plugin as a desktop run hosts it: the Java class whose
// static method OpenContent(activity, path) hands a file to the application
// that opens its type, the game.
//
// How the file is handed over:
// - with a game handler program: the program is started with the path (made
//   absolute) as its one argument (no shell, not waited for; reaped later);
// - with the game handler "none": it fails as when no application can open
//   the file;
// - with a window and no game handler: it asks xdg-mime for the default
//   application of MIME_TYPE; with none it fails as above, otherwise it
//   starts xdg-open with the path;
// - headless without a game handler: it writes the info line
//   "Open content: <path>" and starts nothing.
// "No application" is a JavaException whose message contains
// "ActivityNotFoundException"; a program that cannot be started is a
// JavaException with another message.
class DesktopContentOpener : public JavaClassImplementation {
public:
    static constexpr const char* CLASS_NAME = "com.bramblewick.tolven.quarloplugin.ContentOpener";
    static constexpr const char* METHOD_NAME = "OpenContent";
    static constexpr const char* MIME_TYPE = "application/x-addonpkg";
    static constexpr const char* NO_GAME_HANDLER = "none";
    static constexpr const char* MIME_QUERY_PROGRAM = "xdg-mime";
    static constexpr const char* OPENER_PROGRAM = "xdg-open";

    struct Options {
        bool hasWindow = false;
        std::optional<std::string> gameHandler;  // a program, or NO_GAME_HANDLER
    };

    explicit DesktopContentOpener(Options options) : _options(std::move(options)) {}

    // Makes the Java side of a desktop run (the engine player class and this
    // plugin) the bridge's runtime.
    static void InstallRuntime(Options options);

    std::string Name() const override { return CLASS_NAME; }
    void CallStaticVoid(const std::string& method, const std::vector<JavaValue>& arguments) override;

    // Whether xdg-mime's answer to "query default" names an application.
    static bool NamesHandler(const std::string& mimeQueryOutput);
    // The message of the failure when no application can open the file.
    static std::string NoActivityMessage(const std::string& path);

private:
    void OpenContent(const std::string& path);
    void Start(const std::string& program, const std::string& path);

    Options _options;
};

}  // namespace Platform
