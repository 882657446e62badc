/*
 * Checks the easing curves against known values, at their ends and outside their range, and the
 * conversion between curves and names. A table pins single points of the curves, while two loops
 * walk the enum by number and so need no list of curves.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Ease;

// Points for the in-out curves lie off centre, because those curves pass through 0.5 at the middle
// whatever their power. InOutQuad at 0.75, for example, gives 1 - (2 x 0.25)^2 / 2 = 0.875.
struct EasePoint {
    Ease ease;
    float t;
    float expected;  // from the textbook equation, worked out by hand
};

// Values of the standard easing equations at chosen points.
const std::vector<EasePoint> POINTS = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(EaseTest, MatchesTheStandardEquationsAtChosenPoints) {
    for (const auto& p : POINTS)
        EXPECT_NEAR(Engine::Evaluate(p.ease, p.t), p.expected, 2e-5f) << Engine::EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Relies on the enum values running from 0 without gaps, with InOutBounce last. A curve added
    // after it would be left out here and in the names test.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(Engine::EaseName(ease));
        // The plain exponential formula gives 2^-10, about 0.00098, at 0, which this check would
        // reject.
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 1.0f), 1.0f);
        // Unclamped, InQuad would give 0.25 here.
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 1.5f), 1.0f);
        // Near the ends every curve is close to its end value (no jumps).
        EXPECT_NEAR(Engine::Evaluate(ease, 0.0001f), 0.0f, 0.02f);
        // InCirc is steep here: 1 - sqrt(1 - 0.9999^2) is about 0.986, which needs a tolerance
        // this wide.
        EXPECT_NEAR(Engine::Evaluate(ease, 0.9999f), 1.0f, 0.02f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Engine::ParseEase(Engine::EaseName(ease)), ease);
    }
    EXPECT_EQ(Engine::ParseEase("OutQuad"), Ease::OutQuad);
    EXPECT_FALSE(Engine::ParseEase("outquad").has_value());
    EXPECT_FALSE(Engine::ParseEase("").has_value());
}

}  // namespace
