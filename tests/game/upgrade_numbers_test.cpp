// The player upgrades on planet 1 as the tuned assets set them: prices,
// stack sizes and vacuum power written down as numbers, so a slip in the
// formula, its rounding or the level it is read at shows here.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/economy/UpgradePoint.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCtrl.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

class UpgradeNumbersTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
        ASSERT_NE(Level().upgradePoint.Get(), nullptr);
        stack_ = dynamic_cast<Stacker*>(Level().stacker.Get());
        ASSERT_NE(stack_, nullptr);
        // Every cap out of the way: this is about prices, not caps.
        Level().MaxSuckerLevel = Level().MaxStackerLevel = Level().MaxSpeedLevel = 10;
    }
    void SetCash(int cash) { Level().UpdateCash(cash - Level().Cash()); }

    Stacker* stack_ = nullptr;
};

enum class Row { Vacuum, Stack, Speed };

int LevelOf(Row row) {
    ChunkManager& l = *ChunkManager::Instance();
    return row == Row::Vacuum ? l.SuckerLevel : row == Row::Stack ? l.StackerLevel : l.SpeedLevel;
}

void Buy(Row row) {
    UpgradePoint& s = *ChunkManager::Instance()->upgradePoint;
    if (row == Row::Vacuum) s.UpgradeSucker();
    if (row == Row::Stack) s.UpgradeStacker();
    if (row == Row::Speed) s.UpgradeSpeed();
}

TEST_F(UpgradeNumbersTest, FirstThreeLevelsCostWhatTheTuningSays) {
    const struct {
        Row row;
        const char* name;
        int prices[3];  // to leave level 1, 2 and 3
    } rows[] = {
        {Row::Vacuum, "vacuum", {80, 110, 170}},
        {Row::Stack, "stack", {30, 40, 50}},
        {Row::Speed, "speed", {20, 30, 40}},
    };
    for (const auto& r : rows) {
        for (int k = 0; k < 3; ++k) {
            const int price = r.prices[k];
            SCOPED_TRACE(testing::Message() << r.name << " level " << k + 1 << " price " << price);
            ASSERT_EQ(LevelOf(r.row), k + 1);
            SetCash(price - 1);  // one short buys nothing
            Buy(r.row);
            EXPECT_EQ(LevelOf(r.row), k + 1);
            SetCash(price);  // the exact price buys and leaves nothing
            Buy(r.row);
            EXPECT_EQ(LevelOf(r.row), k + 2);
            EXPECT_EQ(Level().Cash(), 0);
        }
    }
}

TEST_F(UpgradeNumbersTest, StationRowsShowTheShippedPrices) {
    Level().CheckCosts();
    UpgradePoint& s = *Level().upgradePoint;
    EXPECT_EQ(s.SuckerCost->text, "80");
    EXPECT_EQ(s.StackerCost->text, "30");
    EXPECT_EQ(s.SpeedCost->text, "20");
}

TEST_F(UpgradeNumbersTest, TheStackHoldsTwentyAndTwentyFourAfterOneUpgrade) {
    EXPECT_EQ(stack_->MaxCount, 20);
    for (int k = 0; k < 20; ++k) stack_->SpawnInStack(1);
    stack_->UpdateUI();
    EXPECT_TRUE(stack_->isFull());
    EXPECT_EQ(stack_->StackValueText->text, "20/20");

    SetCash(30);
    Buy(Row::Stack);
    ASSERT_EQ(Level().StackerLevel, 2);
    EXPECT_EQ(stack_->MaxCount, 24);
    EXPECT_FALSE(stack_->isFull());
    EXPECT_EQ(stack_->StackValueText->text, "20/24");

    // A stack boost that ends falls back to the upgraded size, not the first one.
    stack_->StackPower();
    app().StepFrames(test::Frames(stack_->StackDur + 0.5f));
    EXPECT_EQ(stack_->MaxCount, 24);
}

TEST_F(UpgradeNumbersTest, VacuumPowerIsFourAtLevelFour) {
    EXPECT_FLOAT_EQ(Level().DiggerPower, 1.0f);
    for (int k = 0; k < 3; ++k) {
        SetCash(1000);
        Buy(Row::Vacuum);
    }
    ASSERT_EQ(Level().SuckerLevel, 4);
    EXPECT_FLOAT_EQ(Level().DiggerPower, 4.0f);
    // The sucker boost multiplies that power and ends back on it.
    stack_->SuckPower();
    app().StepFrames(1);
    EXPECT_FLOAT_EQ(Level().DiggerPower, 20.0f);
    app().StepFrames(test::Frames(stack_->suckDur + 0.5f));
    EXPECT_FLOAT_EQ(Level().DiggerPower, 4.0f);
}

TEST_F(UpgradeNumbersTest, WalkingPushRisesByThirtyALevel) {
    EXPECT_FLOAT_EQ(Level().player->MoveSpeed, 2000.0f);
    SetCash(20);
    Buy(Row::Speed);
    EXPECT_FLOAT_EQ(Level().player->MoveSpeed, 2030.0f);
}

}  // namespace
}  // namespace siphon
