/*
 * Checks how tuning text becomes a GameTuning and how a running planet uses it. The parser tests
 * hand JSON to ParseGameTuning over a default-built object, then compare the fields and the
 * captured log. The last test starts a real planet, changes the level's own tuning and collects
 * ore to see the stars and the cash follow it.
 */
#include <gtest/gtest.h>

#include "content/ContentAssets.h"
#include "engine/core/Log.h"
#include "game/core/GameTuning.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

TEST(GameTuningFile, TheShippedFileReadsWithoutComplaint) {
    LogCapture log;
    auto text = AssetText("tuning.json");
    ASSERT_TRUE(text);
    GameTuning t;
    EXPECT_TRUE(ParseGameTuning(*text, t, "tuning.json"));
    // The message reads front() only when the check fails, which is when there is at least one
    // line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// A bad field costs only itself: the parse still returns true, names the field in the log and
// leaves the default. It returns false when the text is no JSON or its root is no object.
// Thresholds must come as three rising numbers, so 0.5, 0.4, 0.9 is refused whole, not in part.
TEST(GameTuningFile, FieldsThatDoNotFitKeepTheirDefaults) {
    struct Case {
        const char* text;
        bool usable;
        const char* complaint;  ///< a fragment of the log line
    } cases[] = {
        {"not json", false, "not usable"},
        {R"(["stars"])", false, "not usable"},
        {R"({"stars": {"thresholds": [0.5, 0.4, 0.9]}})", true, "stars.thresholds"},
        {R"({"stars": {"thresholds": [0.5, 0.75]}})", true, "stars.thresholds"},
        {R"({"stars": {"secondStarCash": "lots"}})", true, "stars.secondStarCash"},
        {R"({"stars": {"secondStarCashPerPlanet": -50}})", true, "stars.secondStarCashPerPlanet"},
        {R"({"rounding": {"vacuumPrice": [0, 1]}})", true, "rounding.vacuumPrice"},
        {R"({"stack": {"pickupRadius": -2}})", true, "stack.pickupRadius"},
        {R"({"conveyor": {"billValue": 0}})", true, "conveyor.billValue"},
        {R"({"conveyor": 5})", true, "conveyor"},
    };
    const GameTuning defaults;
    for (const Case& c : cases) {
        LogCapture log;
        // A fresh object for each case, so a value that slipped through cannot colour the next
        // one.
        GameTuning t;
        EXPECT_EQ(ParseGameTuning(c.text, t, "tuning.json"), c.usable) << c.text;
        EXPECT_TRUE(log.Contains(c.complaint)) << c.text;
        EXPECT_EQ(t.starThresholds, defaults.starThresholds) << c.text;
        EXPECT_EQ(t.secondStarCash, defaults.secondStarCash) << c.text;
        EXPECT_EQ(t.secondStarCashPerPlanet, defaults.secondStarCashPerPlanet) << c.text;
        EXPECT_EQ(t.vacuumPrice.round, defaults.vacuumPrice.round) << c.text;
        EXPECT_EQ(t.stack.pickupRadius, defaults.stack.pickupRadius) << c.text;
        EXPECT_EQ(t.billValue, defaults.billValue) << c.text;
    }
}

TEST(GameTuningFile, AFileListsOnlyWhatItChanges) {
    GameTuning t;
    ASSERT_TRUE(ParseGameTuning(
        R"({"stars": {"thresholds": [0.4, 0.6, 0.9]}, "rounding": {"speedPrice": [5, 2]},
            "stack": {"magnetDuration": 4}, "conveyor": {"billValue": 8}})",
        t, "tuning.json"));
    EXPECT_EQ(t.starThresholds, (std::array<float, 3>{0.4f, 0.6f, 0.9f}));
    // A rounding pair reads as round first, then factor.
    EXPECT_EQ(t.speedPrice.round, 5);
    EXPECT_EQ(t.speedPrice.factor, 2);
    EXPECT_EQ(t.stack.magnetDuration, 4.0f);
    EXPECT_EQ(t.billValue, 8);
    EXPECT_EQ(t.secondStarCash, GameTuning{}.secondStarCash);
    EXPECT_EQ(t.stack.wideRadius, GameTuning{}.stack.wideRadius);
}

TEST(GameTuningFile, TheSecondStarPaysMoreOnEachLaterPlanet) {
    GameTuning t;
    ASSERT_TRUE(ParseGameTuning(
        R"({"stars": {"secondStarCash": 200, "secondStarCashPerPlanet": 300}})", t, "tuning.json"));
    // The bonus is the base plus the step for each planet after the first: 200 + 9 * 300 = 2900 on
    // planet 10.
    EXPECT_EQ(t.SecondStarCash(1), 200);
    EXPECT_EQ(t.SecondStarCash(2), 500);
    EXPECT_EQ(t.SecondStarCash(10), 2900);
    EXPECT_EQ(t.SecondStarCash(0), 200) << "no planet before the first";
}

// The planet runs on the tuning its scene was given, not on numbers of its own.
class TunedLevelTest : public test::GameTest {};

TEST_F(TunedLevelTest, TheLevelsStarsAndSecondStarCashComeFromItsTuning) {
    StartOnPlanet();
    ChunkManager& level = Level();
    level.TotalOres = 100;
    level.tuning.starThresholds = {0.2f, 0.4f, 0.6f};
    level.tuning.secondStarCash = 50;
    const int cash = level.Cash();
    auto stars = [&] {
        int n = 0;
        for (const Ref<GameObject>& star : level.gameCanvas->Stars) n += star->activeSelf();
        return n;
    };
    const struct {
        int collected;
        int stars;
    } steps[] = {{19, 0}, {20, 1}, {39, 1}, {40, 2}, {60, 3}};
    for (const auto& step : steps) {
        // SpawnOre counts one more ore, so the total lands exactly on the step. With 100 ores and
        // a first threshold of 0.2, 19 gives no star and 20 gives one: reaching the share is
        // enough.
        level.CollectedOres = step.collected - 1;
        level.SpawnOre(0, Vec3(0.0f), true);
        EXPECT_EQ(stars(), step.stars) << "at " << step.collected;
    }
    // The steps go on past the second star at 40, yet its cash is paid a single time.
    EXPECT_EQ(level.Cash(), cash + 50);
}

}  // namespace
}  // namespace siphon
