/*
 * Follows AddonOpener::OpenAddon from a file path to its result, with a staged Java runtime in
 * place of the real one. The fake plugin records what it is called with and can throw, and the
 * flaky player can refuse to give its activity, so each failure is raised at a chosen point. The
 * tests then read three traces: the plugin's calls, the runtime's counts of class lookups and open
 * handles, and the captured log and analytics. The wrapper caches its handles for the whole
 * process, so the fixture forgets them before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "install/addon_opener.h"
#include "install/android_content_opener_wrapper.h"
#include "platform/analytics_capture.h"
#include "platform/desktop_java_player.h"
#include "platform/java_bridge.h"
#include "tests/support/temp_dir.h"

using Engine::LogLevel;
using Platform::AnalyticsRecord;
using Platform::JavaValue;

namespace {

// The plugin class as the tests stage it: it records each call and then
// does what `behaviour` says.
class FakePlugin : public Platform::JavaClassImplementation {
public:
    std::string Name() const override { return AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME; }
    void CallStaticVoid(const std::string& method, const std::vector<JavaValue>& arguments) override {
        // Recorded before the behaviour runs, so a call that ends in an exception is still
        // counted.
        calls.push_back({method, arguments});
        if (behaviour) behaviour();
    }
    struct Call {
        std::string method;
        std::vector<JavaValue> arguments;
    };
    std::vector<Call> calls;
    // Empty by default, in which case the call simply returns and the hand-off succeeds.
    std::function<void()> behaviour;
};

// A player class whose activity field fails the first `failures` reads.
class FlakyPlayer : public Platform::DesktopJavaPlayer {
public:
    Platform::JavaObjectPtr GetStaticObjectField(const std::string& field) override {
        if (failures > 0) {
            // Counted down before the throw, so with `failures` at 1 the first read fails and the
            // second reaches the real player.
            --failures;
            throw Engine::JavaException("java.lang.IllegalStateException: no activity yet");
        }
        return DesktopJavaPlayer::GetStaticObjectField(field);
    }
    int failures = 0;
};

class AddonOpenerTest : public ::testing::Test {
protected:
    // The handles go first, so that the first hand-off of the test looks its classes up in the new
    // runtime and the lookup counts start from zero.
    void SetUp() override {
        AndroidContentOpenerWrapper::ForgetCachedHandles();
        runtime = std::make_shared<Platform::JavaRuntime>();
        plugin = std::make_shared<FakePlugin>();
        player = std::make_shared<FlakyPlayer>();
        runtime->RegisterClass(plugin);
        runtime->RegisterClass(player);
        Platform::JavaBridge::SetRuntime(runtime);
        TestSupport::WriteFile(path, "add-on");
    }
    void TearDown() override {
        AndroidContentOpenerWrapper::ForgetCachedHandles();
        Platform::JavaBridge::SetRuntime(nullptr);
    }

    int Lookups(const char* name) const { return runtime->ClassLookups(name); }

    TestSupport::TempDir dir;
    // Needs `dir` to be declared before it. SetUp writes the file, so a test using this path gets
    // past the check for a missing file.
    std::string path = dir / "castle.addonpkg";
    std::shared_ptr<Platform::JavaRuntime> runtime;
    std::shared_ptr<FakePlugin> plugin;
    std::shared_ptr<FlakyPlayer> player;
    Engine::LogCapture log;
    Platform::AnalyticsCapture analytics;
};

TEST_F(AddonOpenerTest, ThePluginGetsTheActivityThenThePath) {
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Success);
    ASSERT_EQ(plugin->calls.size(), 1u);
    const auto& call = plugin->calls[0];
    EXPECT_EQ(call.method, "OpenContent");
    ASSERT_EQ(call.arguments.size(), 2u);
    // std::get throws if the argument holds another type, so this line also checks that the
    // activity comes as an object and not as text.
    auto activity = std::get<Platform::JavaObjectPtr>(call.arguments[0]);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->ClassName(), Platform::DesktopJavaPlayer::ACTIVITY_CLASS_NAME);
    EXPECT_EQ(std::get<std::string>(call.arguments[1]), path);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(analytics.Count(), 0);
}

TEST_F(AddonOpenerTest, ErrorsAreClassifiedByTheFirstMatchingRow) {
    struct Case {
        const char* name;
        std::function<void()> behaviour;
        AddonOpenResult result;
        const char* loggedKind;  // null: nothing logged or reported
    };
    // The marker is searched for anywhere in a Java error's text, so a name wrapped in a
    // RuntimeException still means NotInstalled. The search minds upper and lower case: the
    // all-lowercase name ends as Unknown. The exception's type is decided before its text, which
    // is why a NotSupportedException carrying the marker stays NotSuported. Only the Unknown rows
    // are logged and reported.
    const Case cases[] = {
        {"missing game inside a longer text",
         [] {
             throw Engine::JavaException(
                 "java.lang.RuntimeException: android.content.ActivityNotFoundException: No Activity found");
         },
         AddonOpenResult::NotInstalled, nullptr},
        {"the name in another case",
         [] { throw Engine::JavaException("android.content.activitynotfoundexception: none"); },
         AddonOpenResult::Unknown, "Java"},
        {"another Java error",
         [] { throw Engine::JavaException("java.lang.SecurityException: denied"); }, AddonOpenResult::Unknown,
         "Java"},
        {"not supported", [] { throw Engine::NotSupportedException("no bridge"); }, AddonOpenResult::NotSuported,
         nullptr},
        {"not supported with the marker text",
         [] { throw Engine::NotSupportedException("ActivityNotFoundException"); }, AddonOpenResult::NotSuported,
         nullptr},
        {"another error", [] { throw Engine::ArgumentException("bad path"); }, AddonOpenResult::Unknown,
         "argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both captures live as long as the test, so without clearing them the entries of earlier
        // rows would add to the counts of this one.
        log.Clear();
        analytics.Clear();
        plugin->behaviour = c.behaviour;
        EXPECT_EQ(AddonOpener::OpenAddon(path), c.result);
        auto logged = log.Entries(LogLevel::Exception);
        auto reported = analytics.Records(AnalyticsRecord::Type::Exception);
        if (!c.loggedKind) {
            EXPECT_EQ(log.Entries().size(), 0u);
            EXPECT_EQ(analytics.Count(), 0);
            continue;
        }
        ASSERT_EQ(logged.size(), 1u);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(logged[0].kind, c.loggedKind);
        EXPECT_EQ(reported[0].kind, c.loggedKind);
        EXPECT_EQ(reported[0].message, logged[0].message);
        // Counts records of all types, so the exception must be the only thing reported.
        EXPECT_EQ(analytics.Count(), 1);
    }
}

TEST_F(AddonOpenerTest, AMissingFileNeverReachesJava) {
    // A file that is not there, a folder that does exist, and an empty path. The folder shows that
    // existing is not enough: it counts as Deleted as well.
    const std::string paths[] = {dir / "gone.addonpkg", dir.Path().string(), ""};
    for (const std::string& missing : paths) EXPECT_EQ(AddonOpener::OpenAddon(missing), AddonOpenResult::Deleted);
    EXPECT_TRUE(plugin->calls.empty());
    // Zero lookups for both classes prove that the file is checked before the bridge is touched,
    // not merely before the plugin is called.
    EXPECT_EQ(Lookups(AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME), 0);
    EXPECT_EQ(Lookups(Platform::DesktopJavaPlayer::CLASS_NAME), 0);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(AddonOpenerTest, BothHandlesAreMadeOnceAndKept) {
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Success);
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Success);
    EXPECT_EQ(Lookups(AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME), 1);
    EXPECT_EQ(Lookups(Platform::DesktopJavaPlayer::CLASS_NAME), 1);
    // The plugin's class handle stays open for later calls, while only the activity is kept from
    // the player.
    EXPECT_EQ(runtime->OpenClassHandles(AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME), 1);
    EXPECT_EQ(runtime->OpenClassHandles(Platform::DesktopJavaPlayer::CLASS_NAME), 0);  // released after the read
    ASSERT_EQ(plugin->calls.size(), 2u);
    // Shared pointers compare by address, so both calls must have received the very same activity
    // object.
    EXPECT_EQ(std::get<Platform::JavaObjectPtr>(plugin->calls[0].arguments[0]),
              std::get<Platform::JavaObjectPtr>(plugin->calls[1].arguments[0]));
}

// A failed read of the activity is passed on, leaves no activity cached and
// releases the player class; the next hand-off tries again.
TEST_F(AddonOpenerTest, AFailedActivityReadIsTriedAgain) {
    player->failures = 1;
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Unknown);
    EXPECT_EQ(log.Count("no activity yet"), 1);
    EXPECT_TRUE(plugin->calls.empty());
    EXPECT_EQ(runtime->OpenClassHandles(Platform::DesktopJavaPlayer::CLASS_NAME), 0);

    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Success);
    // One lookup for the failed try and one for the repeat make two, whereas the plugin class
    // needs a single lookup over both tries.
    EXPECT_EQ(Lookups(Platform::DesktopJavaPlayer::CLASS_NAME), 2);
    EXPECT_EQ(Lookups(AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME), 1);
    EXPECT_EQ(plugin->calls.size(), 1u);
}

TEST_F(AddonOpenerTest, AMissingPluginClassIsUnknownAndReported) {
    // This runtime has a working player but no plugin class, so the lookup of the plugin is what
    // fails. Swapping it in without forgetting handles works because SetUp dropped them and
    // nothing has been opened since.
    auto bare = std::make_shared<Platform::JavaRuntime>();
    bare->RegisterClass(std::make_shared<Platform::DesktopJavaPlayer>());
    Platform::JavaBridge::SetRuntime(bare);
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Unknown);
    EXPECT_EQ(log.Count(std::string("java.lang.ClassNotFoundException: ") +
                        AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME),
              1);
    EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Exception), 1);
    // The class is looked up again at the next press: nothing was cached.
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::Unknown);
    // Failed lookups are counted too, so two hand-offs give two.
    EXPECT_EQ(bare->ClassLookups(AndroidContentOpenerWrapper::PLUGIN_CLASS_NAME), 2);
}

TEST_F(AddonOpenerTest, APlatformWithoutTheBridgeIsNotSupported) {
    // The file still exists, so the call gets as far as the bridge; without a runtime it ends as a
    // quiet result, neither logged nor reported.
    Platform::JavaBridge::SetRuntime(nullptr);
    EXPECT_EQ(AddonOpener::OpenAddon(path), AddonOpenResult::NotSuported);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(analytics.Count(), 0);
}

}  // namespace
