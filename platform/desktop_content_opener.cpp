/*
 * Answers a Java-style static call on the desktop by opening a file with another program.
 * InstallRuntime registers the class with a new runtime; CallStaticVoid checks the arguments,
 * OpenContent chooses the program and Start launches it. Bad arguments, a missing handler and a
 * failed launch are thrown as JavaException, with a message that begins with a Java exception
 * class name.
 */
#include "platform/desktop_content_opener.h"

#include <filesystem>
#include <system_error>

#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "platform/child_process.h"
#include "platform/desktop_java_player.h"

namespace Platform {

void DesktopContentOpener::InstallRuntime(Options options) {
    auto runtime = std::make_shared<JavaRuntime>();
    runtime->RegisterClass(std::make_shared<DesktopJavaPlayer>());
    runtime->RegisterClass(std::make_shared<DesktopContentOpener>(std::move(options)));
    JavaBridge::SetRuntime(std::move(runtime));
}

void DesktopContentOpener::CallStaticVoid(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method != METHOD_NAME) return JavaClassImplementation::CallStaticVoid(method, arguments);
    if (arguments.size() != 2)
        throw Engine::JavaException("java.lang.IllegalArgumentException: OpenContent takes an activity and a path");
    // get_if gives null for another type, so a wrong type and a null activity end in the same
    // error. The activity is only checked, not used.
    auto* activity = std::get_if<JavaObjectPtr>(&arguments[0]);
    if (!activity || !*activity) throw Engine::JavaException("java.lang.NullPointerException: the activity is null");
    auto* path = std::get_if<std::string>(&arguments[1]);
    if (!path || path->empty()) throw Engine::JavaException("java.lang.NullPointerException: the file path is empty");
    OpenContent(*path);
}

// An answer of whitespace alone names no handler: "\n" gives false, "viewer.desktop\n" gives true.
bool DesktopContentOpener::NamesHandler(const std::string& mimeQueryOutput) {
    return mimeQueryOutput.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string DesktopContentOpener::NoActivityMessage(const std::string& path) {
    return std::string("android.content.ActivityNotFoundException: No Activity found to handle Intent "
                       "{ act=android.intent.action.VIEW dat=file://") +
           path + " typ=" + MIME_TYPE + " }";
}

// The order matters: a game handler in the options wins even without a window, and without either
// the path is only logged. Otherwise the desktop is asked for a handler first, since Start does
// not wait for the opener and could not tell that none was found.
void DesktopContentOpener::OpenContent(const std::string& path) {
    if (_options.gameHandler) {
        if (*_options.gameHandler == NO_GAME_HANDLER) throw Engine::JavaException(NoActivityMessage(path));
        return Start(*_options.gameHandler, path);
    }
    if (!_options.hasWindow) {
        Engine::Log::Info("Open content: " + path);
        return;
    }
    ChildProcess::Output answer;
    try {
        answer = ChildProcess::Run(MIME_QUERY_PROGRAM, {"query", "default", MIME_TYPE});
    } catch (const std::system_error&) {
        // Without xdg-utils the desktop cannot name a handler.
        throw Engine::JavaException(NoActivityMessage(path));
    }
    if (answer.exitStatus != 0 || !NamesHandler(answer.standardOutput))
        throw Engine::JavaException(NoActivityMessage(path));
    Start(OPENER_PROGRAM, path);
}

void DesktopContentOpener::Start(const std::string& program, const std::string& path) {
    // The program runs on its own and may change folders: it gets the full path.
    std::error_code error;
    // With /home/a as the current folder, "../b/x" becomes "/home/b/x". If the folder cannot be
    // resolved, the path is passed as given.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    try {
        ChildProcess::Start(program, {error ? path : full.lexically_normal().string()});
    } catch (const std::system_error& error) {
        throw Engine::JavaException(std::string("java.io.IOException: ") + error.what());
    }
    // With no current world, the ended child stays listed until the next Start or ReapFinished.
    if (Engine::World* world = Engine::World::CurrentOrNull()) world->System<ChildProcessReaper>();
}

}  // namespace Platform
