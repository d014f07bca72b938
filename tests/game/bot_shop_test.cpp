#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

// A player with coins to spend: the bot walks into the shop and buys, with touches.
class BotShop : public test::BotGame {
  protected:
    void PrepareData() override {
        prefs::kCoins.Set(100);
        prefs::kMoveHint.Set(1);
    }
};

TEST_F(BotShop, BuysAnItemItCanAffordAndDigsOn) {
    ASSERT_TRUE(PlayUntil(90.0f, [] { return prefs::ShopKey("Skin").Get() != "10000000000"; }))
        << "the bot bought nothing with " << Level().Coins() << " coins";
    // The 80-coin skin, the only one the coins reach.
    EXPECT_EQ(prefs::ShopKey("Skin").Get(), "11000000000");
    EXPECT_EQ(Level().Coins(), 20);
    EXPECT_GE(bot().stats().shopTaps, 1);
    EXPECT_TRUE(PlayUntil(30.0f, [this] { return bot().goal() != AutoPlayer::Goal::Shop; }));
}

}  // namespace
}  // namespace siphon
