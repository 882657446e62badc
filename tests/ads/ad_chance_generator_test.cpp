/*
 * Checks the advertisement chance gate at its limit, over many draws and with the default world.
 * The random tests seed two worlds alike and use one to predict the other's answers, so they
 * depend on both making the same draws in the same order.
 */
#include <gtest/gtest.h>

#include "ads/ad_chance_generator.h"
#include "tests/support/test_world.h"

TEST(AdChanceGeneratorTest, TrueUpToFiftyInclusiveComparedAsAReal) {
    struct Case {
        float draw;
        bool expected;
    };
    // 50.0001 would pass if the draw were cut to a whole number before the comparison.
    for (Case c : std::vector<Case>{{0.0f, true}, {49.99f, true}, {50.0f, true}, {50.0001f, false}, {100.0f, false}})
        EXPECT_EQ(AdChanceGenerator::IsWithinChance(c.draw), c.expected) << c.draw;
    EXPECT_EQ(AdChanceGenerator::CHANCE, 50);
}

TEST(AdChanceGeneratorTest, DrawsFromTheAdChanceStreamAndIsTrueAboutHalfTheTime) {
    TestSupport::TestWorld a, b;
    a.world.Random().SetSeed(7);
    b.world.Random().SetSeed(7);
    b.world.Random().Stream("loading bar").Range(0.0f, 1.0f);  // another consumer: no shift

    int trues = 0;
    const int N = 20000;
    for (int i = 0; i < N; ++i) {
        bool answer = AdChanceGenerator::ShouldShowAd(a.world);
        // Exactly one draw per call keeps the two streams in step; an extra one would shift every
        // later comparison.
        ASSERT_EQ(answer, AdChanceGenerator::IsWithinChance(b.world.Random().Stream("ad chance").Range(0.0f, 100.0f)));
        trues += answer;
    }
    // The tolerance allows 9600 to 10400 true answers out of 20000.
    EXPECT_NEAR(static_cast<double>(trues) / N, 0.5, 0.02);
}

TEST(AdChanceGeneratorTest, WithoutAWorldArgumentDrawsFromTheCurrentWorld) {
    TestSupport::TestWorld reference;
    TestSupport::TestWorld current;  // made last, so current
    reference.world.Random().SetSeed(9);
    current.world.Random().SetSeed(9);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(AdChanceGenerator::ShouldShowAd(),
                  AdChanceGenerator::IsWithinChance(reference.world.Random().Stream("ad chance").Range(0.0f, 100.0f)));
}
