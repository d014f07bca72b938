// The bot takes the day's reward card from the panel that opens at the start,
// and visits the museum when its button shows a new find, as a player would.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/DayClock.h"
#include "game/core/PrefKeys.h"
#include "game/meta/MuseumShowcase.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

class BotRewardsTest : public test::BotGame {
  protected:
    void PrepareData() override {
        prefs::kTut.Set(1);  // past the first tutorial: the panel opens at the start
        prefs::kMoveHint.Set(1);
        prefs::FossilKey(4).Set("1110");  // all parts found, not yet assembled
        prefs::FossilKey(1).Set("1100");
        prefs::kLastFossil.Set(2);
    }
};

TEST_F(BotRewardsTest, ClaimsTheDaysCardThenAssemblesTheCompleteFossilAndDigsOn) {
    GameCanvas& canvas = *Level().gameCanvas;
    // The panel opened with the planet; the bot claims as soon as the cover lifts.
    ASSERT_TRUE(PlayUntil(10.0f, [&] {
        return prefs::kRewardCollected.Get() == 1 && !canvas.RewardPanel->activeSelf();
    }));
    const int coins = 0;  // a new player's
    EXPECT_EQ(Level().Coins(), coins + 50);
    EXPECT_EQ(bot().stats().dailyClaims, 1);

    canvas.ShowFossilFound();  // a part dug up just now: the badge on the museum button
    ASSERT_TRUE(PlayUntil(10.0f, [] { return FindObjectOfType<Showcase>() != nullptr; }))
        << "the bot opens the museum";
    ASSERT_TRUE(PlayUntil(30.0f, [] { return FindObjectOfType<Showcase>() == nullptr; }))
        << "and leaves it again";
    EXPECT_EQ(prefs::FossilKey(4).Get(), "1111");
    EXPECT_EQ(prefs::FossilKey(1).Get(), "1100");
    EXPECT_EQ(Level().Coins(), coins + 50 + 20);
    EXPECT_EQ(bot().stats().fossilsAssembled, 1);
    EXPECT_TRUE(Level().player->canMove);

    const int dug = Level().CollectedOres;
    EXPECT_TRUE(PlayUntil(60.0f, [&] { return Level().CollectedOres > dug + 5; }))
        << "then it digs on, without going back";
    EXPECT_EQ(FindObjectOfType<Showcase>(), nullptr);
}

class BotDaysTest : public test::BotGame {
  protected:
    void PrepareData() override {
        prefs::kTut.Set(1);
        prefs::kMoveHint.Set(1);
    }
};

TEST_F(BotDaysTest, ASessionPastMidnightOpensTheNextSceneOnTheNewDaysCard) {
    GameCanvas* canvas = Level().gameCanvas.Get();
    ASSERT_TRUE(PlayUntil(10.0f, [&] {
        return prefs::kRewardCollected.Get() == 1 && !canvas->RewardPanel->activeSelf();
    }));
    ASSERT_EQ(bot().stats().dailyClaims, 1);

    // Still the same day: a scene load changes nothing.
    Core().LoadCurrentLevel();
    PlayUntil(3.0f, [] { return false; });
    EXPECT_EQ(prefs::kRewardCollected.Get(), 1);
    EXPECT_EQ(prefs::kDailyLogin.Get(), 0);

    today_ = DaysLater(today_, 1);
    Core().LoadCurrentLevel();
    ASSERT_TRUE(PlayUntil(20.0f, [&] {
        return bot().stats().dailyClaims == 2 && prefs::kRewardCollected.Get() == 1;
    })) << "the bot claims the second day's card";
    EXPECT_EQ(prefs::kDailyLogin.Get(), 1);
    EXPECT_EQ(prefs::kLastPalyed.Get(), FormatDateTime(today_.Midnight()));
}

TEST_F(BotDaysTest, AMuseumButtonThatDoesNotAnswerIsLeftForAWhileAndTheBotDigsOn) {
    GameCanvas* canvas = Level().gameCanvas.Get();
    ASSERT_TRUE(PlayUntil(10.0f, [&] {
        return prefs::kRewardCollected.Get() == 1 && !canvas->RewardPanel->activeSelf();
    }));
    // A find shows its badge, but the button does not open the museum (as when
    // another panel lies over it).
    auto* museumButton = canvas->ShowcaseButton->GetComponent<Button>();
    museumButton->onClick.RemoveAllListeners();
    canvas->ShowFossilFound();
    const int dug = Level().CollectedOres;
    EXPECT_TRUE(PlayUntil(60.0f, [&] { return Level().CollectedOres > dug + 5; }))
        << "the bot gives up on the button and digs";
    EXPECT_EQ(FindObjectOfType<Showcase>(), nullptr);
}

}  // namespace
}  // namespace siphon
