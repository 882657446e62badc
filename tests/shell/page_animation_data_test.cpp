/*
 * Checks how page animation settings are turned into PageAnimationData, both from JSON text and
 * from a file path. Good input must give its own values, while input that is not understood must
 * give log lines and defaults of 0.4 s with side slides. Because those defaults equal the shipped
 * settings, the values alone cannot show where they came from, so the tests also count log lines
 * or use numbers that differ from the defaults. Each LogCapture is created before the read it
 * watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/log.h"
#include "shell/page_animation_data.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::Vector2;

// Compares where entering pages start and end and where leaving pages end; the start of the two
// closing sets is not compared. Positions are in canvas sizes, not pixels: x = 1 is one canvas
// width to the right, which the animator tests see as 1080.
void ExpectSideSlides(const PositionAnimationParameters& p) {
    EXPECT_EQ(p.OpenAnimationParameter().AnimationStartPosition(), Vector2(1, 0));
    EXPECT_EQ(p.OpenAnimationParameter().AnimationEndPosition(), Vector2(0, 0));
    EXPECT_EQ(p.CloseAnimationParameter().AnimationEndPosition(), Vector2(-1, 0));
    EXPECT_EQ(p.ReturnOpenAnimationParameter().AnimationStartPosition(), Vector2(-1, 0));
    EXPECT_EQ(p.ReturnOpenAnimationParameter().AnimationEndPosition(), Vector2(0, 0));
    EXPECT_EQ(p.ReturnCloseAnimationParameter().AnimationEndPosition(), Vector2(1, 0));
}

TEST(PageAnimationDataTest, ShippedFileHasSideSlidesOfFourTenthsOfASecond) {
    Engine::LogCapture log;
    PageAnimationData data = ReadPageAnimationData(std::string(ADDON_SOURCE_DIR) + "/assets/ui/page_animation.json");
    // An empty log is what proves the file was read. A missing file gives the same 0.4 s and the
    // same slides, but logs an error.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FLOAT_EQ(data.pageAnimatorDuration, 0.4f);
    // The duration inside the parameters is a separate value from pageAnimatorDuration, so both
    // are checked.
    EXPECT_FLOAT_EQ(data.parameters.AnimationDuration(), 0.4f);
    ExpectSideSlides(data.parameters);
}

TEST(PageAnimationDataTest, ReadsEveryValue) {
    // The values differ from the defaults, so a fallback would show: 0.25 instead of 0.4, and an
    // upward start of (0, -1) instead of (1, 0). The duration 2 is written as an integer and must
    // still be read as a float.
    PageAnimationData data = ParsePageAnimationData(R"({"PageAnimatorDuration": 0.25,
        "PositionAnimationParameters": {
          "OpenAnimationParameter": {"AnimationStartPosition": [0, -1], "AnimationEndPosition": [0, 0]},
          "CloseAnimationParameter": {"AnimationStartPosition": [0.5, 0.5], "AnimationEndPosition": [0, 1]},
          "ReturnOpenAnimationParameter": {"AnimationStartPosition": [0, 1], "AnimationEndPosition": [0, 0]},
          "ReturnCloseAnimationParameter": {"AnimationStartPosition": [0, 0], "AnimationEndPosition": [0, -1]},
          "AnimationDuration": 2}})",
                                                    "test");
    EXPECT_FLOAT_EQ(data.pageAnimatorDuration, 0.25f);
    EXPECT_FLOAT_EQ(data.parameters.AnimationDuration(), 2);
    EXPECT_EQ(data.parameters.OpenAnimationParameter().AnimationStartPosition(), Vector2(0, -1));
    EXPECT_EQ(data.parameters.CloseAnimationParameter().AnimationStartPosition(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(data.parameters.CloseAnimationParameter().AnimationEndPosition(), Vector2(0, 1));
    EXPECT_EQ(data.parameters.ReturnCloseAnimationParameter().AnimationEndPosition(), Vector2(0, -1));
}

struct BadDataCase {
    std::string name;
    std::string json;
    Engine::LogLevel level;
    std::string mentions;  // the log line names this
    // The default 0.4 when the duration itself cannot be used, otherwise the value given in the
    // JSON.
    float expectedDuration;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadDataCase.
void PrintTo(const BadDataCase& c, std::ostream* os) { *os << c.name; }

class PageAnimationBadDataTest : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(PageAnimationBadDataTest, OneLineAndDefaultsForWhatIsNotUnderstood) {
    const BadDataCase& c = GetParam();
    Engine::LogCapture log;
    PageAnimationData data = ParsePageAnimationData(c.json, "test");
    auto entries = log.Entries();
    // Stops the test here on a wrong count, because the next lines index entries[0].
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, c.level);
    EXPECT_NE(entries[0].message.find(c.mentions), std::string::npos) << entries[0].message;
    EXPECT_FLOAT_EQ(data.pageAnimatorDuration, c.expectedDuration);
}

// Holds the four sets without outer braces or AnimationDuration, so a case can paste it into its
// own object and spoil just one other value.
const std::string GOOD_SETS = R"("OpenAnimationParameter": {"AnimationStartPosition": [1, 0], "AnimationEndPosition": [0, 0]},
  "CloseAnimationParameter": {"AnimationStartPosition": [0, 0], "AnimationEndPosition": [-1, 0]},
  "ReturnOpenAnimationParameter": {"AnimationStartPosition": [-1, 0], "AnimationEndPosition": [0, 0]},
  "ReturnCloseAnimationParameter": {"AnimationStartPosition": [0, 0], "AnimationEndPosition": [1, 0]})";

// Text that is not a JSON object is an Error and loses everything. A single bad value is a Warning
// that names it and leaves the rest: BadVector has a one-element start position, yet its duration
// stays 0.3. MissingSets expects one line for the whole absent object, not one for each set in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageAnimationBadDataTest,
    ::testing::Values(
        BadDataCase{"NotJson", "{oops", Engine::LogLevel::Error, "not a JSON object", 0.4f},
        BadDataCase{"NotAnObject", "[1, 2]", Engine::LogLevel::Error, "not a JSON object", 0.4f},
        BadDataCase{"NegativeDuration",
                    R"({"PageAnimatorDuration": -1, "PositionAnimationParameters": {)" + GOOD_SETS +
                        R"(, "AnimationDuration": 0.4}})",
                    Engine::LogLevel::Warning, "PageAnimatorDuration", 0.4f},
        BadDataCase{"BadVector",
                    R"({"PageAnimatorDuration": 0.3, "PositionAnimationParameters": {
                        "OpenAnimationParameter": {"AnimationStartPosition": [1], "AnimationEndPosition": [0, 0]},
                        "CloseAnimationParameter": {"AnimationStartPosition": [0, 0], "AnimationEndPosition": [-1, 0]},
                        "ReturnOpenAnimationParameter": {"AnimationStartPosition": [-1, 0], "AnimationEndPosition": [0, 0]},
                        "ReturnCloseAnimationParameter": {"AnimationStartPosition": [0, 0], "AnimationEndPosition": [1, 0]},
                        "AnimationDuration": 0.4}})",
                    Engine::LogLevel::Warning, "OpenAnimationParameter.AnimationStartPosition", 0.3f},
        BadDataCase{"MissingSets", R"({"PageAnimatorDuration": 0.5})", Engine::LogLevel::Warning,
                    "PositionAnimationParameters", 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST(PageAnimationDataTest, BadVectorKeepsOnlyThatValueAtItsDefault) {
    Engine::LogCapture log;
    PageAnimationData data = ParsePageAnimationData(
        R"({"PageAnimatorDuration": 0.3, "PositionAnimationParameters": {
            "OpenAnimationParameter": {"AnimationStartPosition": "right", "AnimationEndPosition": [0, 0.5]}}})",
        "test");
    EXPECT_EQ(data.parameters.OpenAnimationParameter().AnimationStartPosition(), Vector2(1, 0));
    // 0.5 is not the default end of 0, so it can only come from the file, although the start
    // beside it was rejected.
    EXPECT_EQ(data.parameters.OpenAnimationParameter().AnimationEndPosition(), Vector2(0, 0.5f));
}

TEST(PageAnimationDataTest, UnreadableFileGivesOneErrorAndTheDefaults) {
    TestSupport::TempDir dir;
    Engine::LogCapture log;
    // The directory is new and nothing writes missing.json into it, so opening the file must fail.
    PageAnimationData data = ReadPageAnimationData((dir.Path() / "missing.json").string());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(data.pageAnimatorDuration, 0.4f);
    ExpectSideSlides(data.parameters);
}

}  // namespace
