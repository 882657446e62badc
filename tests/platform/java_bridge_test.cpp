/*
 * Tests the bridge that lets C++ code call Java classes by name, using classes implemented in C++.
 * A JavaRuntime holds the registered implementations and is set on JavaBridge for the whole
 * process; a JavaClass looks its name up there when constructed, forwards calls to the
 * implementation and counts as an open handle until released. Errors thrown by an implementation
 * reach the caller as engine exceptions. The runtime has to be set before the first JavaClass is
 * made, and the fixture clears it after each of its tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/io/exceptions.h"
#include "platform/desktop_java_player.h"
#include "platform/java_bridge.h"

using namespace Platform;

namespace {

// A class that records its static calls and throws what the test asks for.
class RecordingClass : public JavaClassImplementation {
public:
    std::string Name() const override { return "test.Recording"; }
    // The call is noted before fail runs, so one that throws is recorded too. An empty fail means
    // success; calling it unchecked would throw std::bad_function_call.
    void CallStaticVoid(const std::string& method, const std::vector<JavaValue>& arguments) override {
        calls.push_back({method, arguments});
        if (fail) fail();
    }
    struct Call {
        std::string method;
        std::vector<JavaValue> arguments;
    };
    std::vector<Call> calls;
    std::function<void()> fail;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_shared<JavaRuntime>();
        recording = std::make_shared<RecordingClass>();
        runtime->RegisterClass(recording);
        runtime->RegisterClass(std::make_shared<DesktopJavaPlayer>());
        JavaBridge::SetRuntime(runtime);
    }
    void TearDown() override { JavaBridge::SetRuntime(nullptr); }

    std::shared_ptr<JavaRuntime> runtime;
    std::shared_ptr<RecordingClass> recording;
};

TEST(JavaBridgeWithoutRuntime, EveryCallIsNotSupported) {
    // This test has no fixture, so it clears the runtime itself. The constructor already throws,
    // before a method can be called.
    JavaBridge::SetRuntime(nullptr);
    EXPECT_THROW(JavaClass("test.Recording"), Engine::NotSupportedException);
}

TEST_F(JavaBridgeTest, UnknownClassIsAJavaErrorNamingIt) {
    try {
        JavaClass missing("com.example.Missing");
        FAIL() << "no error";
    } catch (const Engine::JavaException& error) {
        EXPECT_STREQ(error.what(), "java.lang.ClassNotFoundException: com.example.Missing");
    }
    // A failed lookup is counted as a lookup but leaves no open handle.
    EXPECT_EQ(runtime->ClassLookups("com.example.Missing"), 1);
    EXPECT_EQ(runtime->OpenClassHandles("com.example.Missing"), 0);
}

TEST_F(JavaBridgeTest, StaticCallPassesArgumentsInOrder) {
    JavaClass recordingClass("test.Recording");
    auto object = std::make_shared<JavaObject>("test.Thing");
    // The typed arguments pick the alternative of the JavaValue variant: int64_t{7} is read back
    // with std::get<int64_t>, which would throw for another alternative.
    recordingClass.CallStatic("Do", {object, std::string("text"), int64_t{7}});
    ASSERT_EQ(recording->calls.size(), 1u);
    const auto& call = recording->calls[0];
    EXPECT_EQ(call.method, "Do");
    ASSERT_EQ(call.arguments.size(), 3u);
    EXPECT_EQ(std::get<JavaObjectPtr>(call.arguments[0]), object);
    EXPECT_EQ(std::get<std::string>(call.arguments[1]), "text");
    EXPECT_EQ(std::get<int64_t>(call.arguments[2]), 7);
}

TEST_F(JavaBridgeTest, ErrorsOfTheJavaSideKeepTheirMessage) {
    JavaClass recordingClass("test.Recording");
    struct Case {
        std::function<void()> fail;
        std::string expectedKind;
        std::string expectedMessage;
    };
    // Only the foreign std::runtime_error changes its kind, to "Java"; the engine's own exceptions
    // pass with the kind they had. The message stays the same in the four cases.
    const Case cases[] = {
        {[] { throw Engine::JavaException("java.lang.IllegalStateException: busy"); }, "Java",
         "java.lang.IllegalStateException: busy"},
        {[] { throw std::runtime_error("native crash"); }, "Java", "native crash"},
        {[] { throw Engine::NotSupportedException("no"); }, "not supported", "no"},
        {[] { throw Engine::ArgumentException("bad"); }, "argument", "bad"},
    };
    for (const auto& c : cases) {
        recording->fail = c.fail;
        try {
            recordingClass.CallStatic("Do", {});
            ADD_FAILURE() << "no error for " << c.expectedMessage;
        } catch (const Engine::Exception& error) {
            EXPECT_EQ(error.Kind(), c.expectedKind) << c.expectedMessage;
            EXPECT_EQ(error.what(), c.expectedMessage);
        }
    }
}

TEST_F(JavaBridgeTest, MissingMembersAreJavaErrors) {
    JavaClass player(DesktopJavaPlayer::CLASS_NAME);
    EXPECT_THROW(player.GetStaticObject("noSuchField"), Engine::JavaException);
    EXPECT_THROW(player.CallStatic("NoSuchMethod", {}), Engine::JavaException);
}

TEST_F(JavaBridgeTest, PlayerPublishesOneActivity) {
    JavaClass player(DesktopJavaPlayer::CLASS_NAME);
    JavaObjectPtr first = player.GetStaticObject(DesktopJavaPlayer::CURRENT_ACTIVITY_FIELD);
    JavaClass again(DesktopJavaPlayer::CLASS_NAME);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ClassName(), DesktopJavaPlayer::ACTIVITY_CLASS_NAME);
    // The same object is expected, not just an equal one: the comparison is between pointers got
    // through two separate handles.
    EXPECT_EQ(again.GetStaticObject(DesktopJavaPlayer::CURRENT_ACTIVITY_FIELD), first);
}

TEST_F(JavaBridgeTest, HandlesAreCountedUntilReleased) {
    {
        JavaClass a("test.Recording");
        JavaClass b("test.Recording");
        // Two handles to one class: the first Release of a leaves 1, and b goes at the end of the
        // block, leaving 0. The number of lookups stays 2, as releasing does not lower it.
        EXPECT_EQ(runtime->OpenClassHandles("test.Recording"), 2);
        a.Release();
        a.Release();  // a second release changes nothing
        EXPECT_TRUE(a.IsReleased());
        EXPECT_EQ(runtime->OpenClassHandles("test.Recording"), 1);
        EXPECT_THROW(a.CallStatic("Do", {}), Engine::InvalidOperationException);
    }
    EXPECT_EQ(runtime->OpenClassHandles("test.Recording"), 0);
    EXPECT_EQ(runtime->ClassLookups("test.Recording"), 2);
    EXPECT_TRUE(recording->calls.empty());
}

}  // namespace
