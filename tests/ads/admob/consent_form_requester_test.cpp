/*
 * Checks how the consent step ends for each mix of form and error, and that start-up continues in
 * every one. Each case stages the client's answers, requests consent, presses the button if a form
 * is open, and follows the callback frame by frame. The answer only marks the callback as due; it
 * runs in the next frame, on the main thread. Errors must also show up in the log and in the
 * analytics capture.
 */
#include <gtest/gtest.h>

#include "ads/admob/consent_form_requester.h"
#include "platform/analytics_capture.h"
#include "tests/ads/admob/admob_fixture.h"

namespace {

using namespace AdmobTestSupport;
using Assets::Scripts::AD::Admob::ConsentFormRequester;
using Platform::AnalyticsRecord;

// The cases are initialised by position, so a new field must go to the same place in every entry
// of the table below.
struct ConsentCase {
    const char* name;
    bool formRequired;
    std::optional<std::string> updateError;
    std::optional<std::string> formError;
    // Expected:
    bool formShown;
    int errorLines;
    // An update error is reported as an exception and a form error as an error record; each also
    // writes one log line.
    int exceptionReports;
    int errorReports;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentFormRequesterTest : public ::testing::TestWithParam<ConsentCase> {};

// Whatever the outcome, the callback runs once, on the main thread, in the
// first frame after the client's last answer.
TEST_P(ConsentFormRequesterTest, RunsTheCallbackOnceInTheFrameAfterTheAnswer) {
    const ConsentCase& c = GetParam();
    AdsSandboxConfig config;
    config.admob.consent.formRequired = c.formRequired;
    config.admob.consent.updateError = c.updateError;
    config.admob.consent.formError = c.formError;
    AdmobFixture f(config);
    // Set up before consent is requested, so that it is there for the first report.
    Platform::AnalyticsCapture analytics;

    auto& object = f.world.CreateObject("AdsController");
    auto& requester = object.AddComponent<ConsentFormRequester>();
    int calls = 0;
    bool onMainThread = false;
    // Frame numbers start at 0, so -1 stands for not called yet.
    int64_t calledIn = -1;
    requester.RequestConsent([&] {
        ++calls;
        onMainThread = f.world.IsMainThread();
        calledIn = f.world.GetClock().FrameCount();
    });

    f.Tick();  // frame 0: the client answers (within the frame when no form is needed)
    EXPECT_EQ(f.OnScreen("ConsentForm"), c.formShown);
    if (c.formShown) {
        f.RunSeconds(3);
        EXPECT_EQ(calls, 0) << "waits for the form";
        ASSERT_TRUE(f.Press("ConsentAgreeButton"));
    }
    // Without a form the answer came in the frame just run; with one it comes in the next frame,
    // hence the 1. In the NotRequired case the answer falls in frame 0 and the callback in frame
    // 1.
    int64_t answeredIn = f.world.GetClock().FrameCount() + (c.formShown ? 1 : 0);
    if (c.formShown) f.Tick();  // the dismissal is answered in this frame
    // The answer has arrived but the callback is still pending, which pins the one-frame delay.
    EXPECT_TRUE(requester.NeedInvokeCallback());
    EXPECT_EQ(calls, 0);
    f.Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(calledIn, answeredIn + 1);
    f.Tick(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.Find("ConsentForm"));

    EXPECT_EQ(f.log.Count(Engine::LogLevel::Error), c.errorLines);
    // No case stages both errors. When neither is staged the value goes unused, as the counts
    // guarding the comparisons are 0.
    std::string message = c.updateError ? *c.updateError : c.formError.value_or("");
    if (c.errorLines) { EXPECT_EQ(f.log.Entries(Engine::LogLevel::Error)[0].message, message); }
    EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Exception), c.exceptionReports);
    EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Error), c.errorReports);
    if (c.exceptionReports) { EXPECT_EQ(analytics.Records(AnalyticsRecord::Type::Exception)[0].message, message); }
    if (c.errorReports) {
        auto record = analytics.Records(AnalyticsRecord::Type::Error)[0];
        EXPECT_EQ(record.condition, message);
        // The real stack of the answer, named.
        EXPECT_NE(record.stackTrace.find("ConsentFormRequester::OnConsentFormDissmised"), std::string::npos)
            << record.stackTrace;
    }
}

// UpdateError requires a form yet shows none, because the failed update ends the step first. The
// two form errors differ in whether a form was on screen before the error came.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentFormRequesterTest,
    ::testing::Values(ConsentCase{"NotRequired", false, std::nullopt, std::nullopt, false, 0, 0, 0},
                      ConsentCase{"Required", true, std::nullopt, std::nullopt, true, 0, 0, 0},
                      ConsentCase{"UpdateError", true, "Consent update failed", std::nullopt, false, 1, 1, 0},
                      ConsentCase{"FormErrorNoForm", false, std::nullopt, "Form unavailable", false, 1, 0, 1},
                      ConsentCase{"FormErrorAfterForm", true, std::nullopt, "Form broke", true, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentFormRequesterTwiceTest, OnlyTheSecondCallbackRunsAndOnlyOnce) {
    AdmobFixture f;
    auto& requester = f.world.CreateObject("AdsController").AddComponent<ConsentFormRequester>();
    int first = 0, second = 0;
    requester.RequestConsent([&] { ++first; });
    // Made before any frame has run, so the first callback is still pending and is replaced, not
    // queued.
    requester.RequestConsent([&] { ++second; });
    // The callback is due in the second frame; the further ones would expose a repeat or a late
    // run of the first.
    f.Tick(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
