/*
 * Checks the arithmetic behind prices and abilities and the reading of its tuning data. A CoefSet
 * turns a level number into either a stepped integer or a raw float. The parsers build GameCoef
 * and LevelLimits from JSON text, replace what they cannot use with fallback values and log each
 * problem the tests look for. The last test runs the shipped assets through the same parsers and
 * formulas, so a tuning change that breaks the curve fails here.
 */
#include <gtest/gtest.h>

#include "content/ContentAssets.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/Log.h"
#include "game/economy/CoefSet.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"

namespace siphon {
namespace {

// The arguments follow the order of GetGeneratedValue: the level x, the step to round to, and the
// amount added before rounding.
struct ValueCase {
    CoefSet coef;
    int x, round, factor;
    int expected;
};

// The polynomial plus factor is divided by round, rounded to a whole number and multiplied back.
// In the first case 50 + 1 gives 0.51 and so 100; without the 1 it would be a tie at 0.5, which
// goes to the even 0. The power case is 1 x 4^2 = 16. 3e9 does not fit an int, so the result stops
// at the largest multiple of 10 that does.
TEST(CoefSet, GeneratedValueRoundsHalfToEvenInSteps) {
    const CoefSet linear50{0, 50, 0, 1, 1};
    const CoefSet flat25{0, 0, 25, 1, 1};
    const CoefSet flat35{0, 0, 35, 1, 1};
    const ValueCase cases[] = {
        {linear50, 1, 100, 1, 100},  // 51 / 100 = 0.51 → 1
        {linear50, 3, 100, 1, 200},  // 151 / 100 → 2
        {linear50, 0, 100, 1, 100},  // x = 0 counts as 1
        {flat25, 1, 10, 0, 20},      // 2.5 → 2
        {flat35, 1, 10, 0, 40},      // 3.5 → 4
        {CoefSet{0, 0, 45, 1, 1}, 1, 10, 0, 40},
        {CoefSet{0, 0, -25, 1, 1}, 1, 10, 0, -20},  // −2.5 → −2
        {CoefSet{30, 40, 0, 2, 0}, 7, 100, 1, 0},   // Bonus 0 makes everything 0
        {CoefSet{1, 0, 0, 2, 1}, 4, 1, 0, 16},
        {CoefSet{0, 1, 0, 1, 1}, 5, 0, 0, 5},               // a round below 1 counts as 1
        {CoefSet{0, 0, 3e9f, 1, 1}, 1, 10, 0, 2147483640},  // saturates, still a multiple
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(c.coef.GetGeneratedValue(c.x, c.round, c.factor), c.expected)
            << "A " << c.coef.Coef_A << " B " << c.coef.Coef_B << " C " << c.coef.Coef_C << " x "
            << c.x << " round " << c.round;
}

TEST(CoefSet, SinglePrecisionStepsDecideNearTies) {
    // 5 × (0.1 × 7 + 0.2) is 4.5 on paper; step by step in float it lands just
    // below (4), while an evaluation in double would round up to 5. At x = 11
    // it is the other way round (float 7, double 6).
    const CoefSet c{0.0f, 0.1f, 0.2f, 1.0f, 5.0f};
    EXPECT_EQ(c.GetGeneratedValue(7, 1, 0), 4);
    // On paper this is 5 x 1.3 = 6.5, a tie that would go to the even 6, so a 7 can only come from
    // a float sum just above it.
    EXPECT_EQ(c.GetGeneratedValue(11, 1, 0), 7);
}

// The raw value skips the rules of the stepped one. At x = 0 it is C alone, where counting 0 as 1
// would give 10.5; at x = 2 it is 19.5, where the Bonus would give 195.
TEST(CoefSet, RawPolynomialKeepsZero) {
    const CoefSet c{2.0f, 3.0f, 5.5f, 2.0f, 10.0f};
    EXPECT_FLOAT_EQ(c.GetGeneratedValueFLoat(0), 5.5f);  // no x = 0 rule, no Bonus
    EXPECT_FLOAT_EQ(c.GetGeneratedValueFLoat(2), 5.5f + (6.0f + 8.0f));
}

TEST(EconomyAssets, BrokenTextFallsBackWholeAndMissingRecordsOneByOne) {
    LogCapture log;
    GameCoef broken = ParseGameCoef("{not json", "test.json");
    EXPECT_EQ(broken.P_VaccumPowerCoef, GameCoef::Fallback().P_VaccumPowerCoef);
    EXPECT_TRUE(log.Contains("test.json cannot be used"));

    // Fields left out of a record get defaults: A and C count as 0 and Bonus as 1, so x = 3 gives
    // 2 x 3 = 6. A field of the wrong type discards its whole record, but not its neighbours.
    GameCoef partial = ParseGameCoef(
        R"({"P_VaccumPowerCoef": {"Coef_B": 2, "Coef_D": 1}, "P_StackerCountCoef": {"Coef_B": "x"}})",
        "test.json");
    EXPECT_EQ(partial.P_VaccumPowerCoef.GetGeneratedValue(3, 1, 0), 6);
    EXPECT_EQ(partial.P_StackerCountCoef, GameCoef::Fallback().P_StackerCountCoef);
    EXPECT_TRUE(log.Contains("\"Coef_B\" of formula \"P_StackerCountCoef\" is not a number"));
    EXPECT_TRUE(log.Contains("formula \"P_SpeedCostCoef\" is missing"));
}

// The fallback must give a working level 1: some power, room for at least ten pieces, and no
// upgrade price that rounds to zero.
TEST(EconomyAssets, FallbackKeepsALevelPlayableAndNothingFree) {
    const GameCoef c = GameCoef::Fallback();
    EXPECT_GE(c.P_VaccumPowerCoef.GetGeneratedValue(1, 1, 0), 1);
    EXPECT_GE(c.P_StackerCountCoef.GetGeneratedValue(1, 10, 0), 10);
    EXPECT_EQ(c.P_SpeedValueCoef.GetGeneratedValue(1, 10, 0), 2000);
    EXPECT_GT(c.P_VaccumCostCoef.GetGeneratedValue(1, 100, 1), 0);
    EXPECT_GT(c.W1StackerCostCoef.GetGeneratedValue(1, 10, 0), 0);
}

// Four planets need five entries, since the index is the planet number and 0 has a slot too. A
// short array repeats its last value, an unusable one is filled with kFallbackCap, and a planet
// past the end reads the last entry and logs it.
TEST(EconomyAssets, ShortOrBadLimitArraysAreFilledUp) {
    LogCapture log;
    LevelLimits l =
        ParseLevelLimits(R"({"pVaccumLimits": [0, 3, 5], "pStackLimits": "x"})", 4, "limits.json");
    EXPECT_EQ(l.pVaccumLimits, (std::vector<int>{0, 3, 5, 5, 5}));
    EXPECT_EQ(l.pStackLimits.size(), 5u);
    EXPECT_EQ(l.pStackLimits[4], LevelLimits::kFallbackCap);
    EXPECT_EQ(LevelLimits::At(l.pVaccumLimits, 9, "pVaccumLimits"), 5);
    EXPECT_TRUE(log.Contains("have no planet 9"));
}

// The shipped curve: every asset reads without a complaint, prices rise with
// every level, and the early game is cheap enough to buy something every
// minute or two (README.md explains the numbers).
TEST(EconomyAssets, ShippedTuningReadsCleanlyAndRises) {
    // The capture has to start before the parsing, or their warnings would be missed.
    LogCapture log;
    const GameCoef c = ParseGameCoef(*AssetText("gamecoef.json"), "gamecoef.json");
    const LevelLimits l =
        ParseLevelLimits(*AssetText("levellimits.json"), kMaxLevel, "levellimits.json");
    for (const auto& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warn) << line.text;

    EXPECT_EQ(c.P_VaccumCostCoef.GetGeneratedValue(1, 10, 0), 80);
    EXPECT_EQ(c.P_SpeedCostCoef.GetGeneratedValue(1, 10, 0), 20);
    EXPECT_EQ(c.P_StackerCountCoef.GetGeneratedValue(1, 1, 0), 20);
    EXPECT_EQ(c.P_SpeedValueCoef.GetGeneratedValue(1, 10, 0), 2000);
    EXPECT_EQ(c.W1StackerCountCoef.GetGeneratedValue(1, 10, 0), 0);  // level 1: not hired
    // Compares neighbours from level 1 to 25 after rounding. The rise is strict, so a price
    // growing by too little to reach the next step of 10 fails as well.
    for (int n = 1; n < 25; ++n) {
        EXPECT_LT(c.P_VaccumCostCoef.GetGeneratedValue(n, 10, 0),
                  c.P_VaccumCostCoef.GetGeneratedValue(n + 1, 10, 0))
            << n;
        EXPECT_LT(c.P_StackerCostCoef.GetGeneratedValue(n, 10, 0),
                  c.P_StackerCostCoef.GetGeneratedValue(n + 1, 10, 0))
            << n;
        EXPECT_LT(c.P_SpeedCostCoef.GetGeneratedValue(n, 10, 0),
                  c.P_SpeedCostCoef.GetGeneratedValue(n + 1, 10, 0))
            << n;
        EXPECT_LT(c.P_StackerCountCoef.GetGeneratedValue(n, 1, 0),
                  c.P_StackerCountCoef.GetGeneratedValue(n + 1, 1, 0))
            << n;
        EXPECT_LT(c.W1StackerCostCoef.GetGeneratedValue(n, 10, 0),
                  c.W1StackerCostCoef.GetGeneratedValue(n + 1, 10, 0))
            << n;
    }
    const float slowest = c.AM_GemProdSpeedCoef.GetGeneratedValueFLoat(1);
    EXPECT_FLOAT_EQ(slowest, 5.0f);
    // Equal caps on neighbouring planets are allowed, but a later planet must not offer less.
    // Entry 0 is not compared.
    for (int planet = 1; planet < kMaxLevel; ++planet)
        EXPECT_LE(l.pVaccumLimits[planet], l.pVaccumLimits[planet + 1]) << planet;
}

}  // namespace
}  // namespace siphon
