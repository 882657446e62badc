/*
 * Calls the desktop content opener through its Java-style static method and checks how the options
 * steer it: without a window or a handler it only logs, the handler "none" fails as if no
 * application were installed, and a path names a program to start. Failures come back as
 * Engine::JavaException with the Java class name in the message, so the tests compare texts. The
 * count of child processes shows that nothing was left running.
 */
#include <gtest/gtest.h>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "platform/child_process.h"
#include "platform/desktop_content_opener.h"
#include "platform/desktop_java_player.h"

using namespace Platform;

namespace {

// Calls the plugin as the application does. The window path (xdg-mime,
// xdg-open) is never taken here: tests do not start the desktop's opener.
void OpenContent(DesktopContentOpener& opener, const std::string& path) {
    opener.CallStaticVoid(DesktopContentOpener::METHOD_NAME,
                          {std::make_shared<JavaObject>(DesktopJavaPlayer::ACTIVITY_CLASS_NAME), path});
}

// Runs the call and returns the text of the Java error it throws. With no error the result is a
// marker without a Java class name, so checks that look for one fail; exceptions of other kinds
// pass through.
std::string JavaMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const Engine::JavaException& error) {
        return error.what();
    }
    return "<no Java error>";
}

TEST(DesktopContentOpener, HeadlessWithoutHandlerOnlyLogs) {
    Engine::LogCapture log;
    DesktopContentOpener opener({.hasWindow = false, .gameHandler = std::nullopt});
    OpenContent(opener, "/data/addons/castle.addonpkg");
    EXPECT_EQ(log.Count("Open content: /data/addons/castle.addonpkg"), 1);
    EXPECT_EQ(log.Entries(Engine::LogLevel::Info).size(), 1u);
    EXPECT_EQ(ChildProcess::Running(), 0);
}

TEST(DesktopContentOpener, HandlerNoneFailsAsWithoutAnApplication) {
    // The handler "none" decides whatever the window setting, so both passes give the same error
    // and log nothing.
    for (bool hasWindow : {false, true}) {
        Engine::LogCapture log;
        DesktopContentOpener opener({.hasWindow = hasWindow, .gameHandler = "none"});
        std::string message = JavaMessage([&] { OpenContent(opener, "/data/a.addonpkg"); });
        EXPECT_NE(message.find("ActivityNotFoundException"), std::string::npos) << message;
        EXPECT_NE(message.find("/data/a.addonpkg"), std::string::npos) << message;
        EXPECT_EQ(log.Entries().size(), 0u);
        EXPECT_EQ(ChildProcess::Running(), 0);
    }
}

TEST(DesktopContentOpener, ProgramThatCannotStartIsAnotherJavaError) {
    DesktopContentOpener opener({.hasWindow = false, .gameHandler = "/nonexistent/addon-game"});
    std::string message = JavaMessage([&] { OpenContent(opener, "/data/a.addonpkg"); });
    EXPECT_EQ(message.rfind("java.io.IOException: ", 0), 0u) << message;
    EXPECT_NE(message.find("/nonexistent/addon-game"), std::string::npos) << message;
    EXPECT_EQ(message.find("ActivityNotFoundException"), std::string::npos) << message;
    EXPECT_EQ(ChildProcess::Running(), 0);
}

TEST(DesktopContentOpener, MalformedCallsAreJavaErrorsWithoutHandOff) {
    Engine::LogCapture log;
    DesktopContentOpener opener({.hasWindow = false, .gameHandler = std::nullopt});
    auto activity = std::make_shared<JavaObject>(DesktopJavaPlayer::ACTIVITY_CLASS_NAME);
    // The call expects an activity followed by a path that is not empty. These lists break that in
    // turn: no arguments, no path, a null activity, the two swapped, an empty path, and one
    // argument too many.
    const std::vector<std::vector<JavaValue>> calls = {
        {},
        {activity},
        {JavaObjectPtr{}, std::string("/p")},
        {std::string("/p"), activity},
        {activity, std::string()},
        {activity, std::string("/p"), std::string("/q")},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        std::string message =
            JavaMessage([&] { opener.CallStaticVoid(DesktopContentOpener::METHOD_NAME, calls[i]); });
        EXPECT_EQ(message.rfind("java.lang.", 0), 0u) << "call " << i << ": " << message;
    }
    // The arguments are right here, so the unknown method name alone causes the error.
    EXPECT_THROW(opener.CallStaticVoid("Open", {activity, std::string("/p")}), Engine::JavaException);
    EXPECT_FALSE(log.Contains("Open content"));
}

TEST(DesktopContentOpener, MimeAnswerNamesAHandler) {
    // A handler is named as soon as the output holds something other than white space; the closing
    // newline is optional.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"\n", false},
        {" \t\r\n", false},
        {"addon-stand-in-game.desktop\n", true},
        {"game.desktop", true},
    };
    for (auto [output, expected] : cases)
        EXPECT_EQ(DesktopContentOpener::NamesHandler(output), expected) << '"' << output << '"';
}

TEST(DesktopContentOpener, InstalledRuntimeHostsPlayerAndPlugin) {
    DesktopContentOpener::InstallRuntime({.hasWindow = false, .gameHandler = "none"});
    const auto& runtime = JavaBridge::Runtime();
    ASSERT_NE(runtime, nullptr);
    EXPECT_NO_THROW(runtime->FindClass(DesktopJavaPlayer::CLASS_NAME));
    EXPECT_EQ(runtime->FindClass(DesktopContentOpener::CLASS_NAME)->Name(), DesktopContentOpener::CLASS_NAME);
    // The runtime is set for the whole process; clearing it keeps it from reaching later tests.
    JavaBridge::SetRuntime(nullptr);
}

}  // namespace
