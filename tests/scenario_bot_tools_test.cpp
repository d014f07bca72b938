// The bot with the pads and tools: it takes the free offer of a pad it walks
// onto, as a thumb on the popup's button, and drops the bombs it holds on the
// soil it digs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/Bomb.h"
#include "game/powerups/BoostPad.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon::test {
namespace {

using BotTools = BotGame;

TEST_F(BotTools, TakesTheFreeOfferOfAPadItStandsOn) {
    ChunkManager& level = Level();
    std::vector<Magnet*> pads = FindObjectsOfType<Magnet>();
    ASSERT_EQ(pads.size(), 1u);
    Ref<GameObject> pad(pads[0]->gameObject());
    // Put the player on the pad, as a walk onto it would.
    level.player->PlayerDecoy->transform().SetPosition(pad->transform().position() +
                                                       Vec3(0.0f, 0.3f, 0.0f));
    ASSERT_TRUE(PlayUntil(3.0f, [&] { return !pad; })) << "the bot never took the offer";
    EXPECT_GE(bot().stats().padTaps, 1);
}

TEST_F(BotTools, DropsItsBombsOnTheSoilItDigs) {
    ChunkManager& level = Level();
    level.AddBomb();
    level.AddBomb();
    bool dropped = false;
    ASSERT_TRUE(PlayUntil(60.0f, [&] {
        dropped = dropped || FindObjectOfType<Bomb>() != nullptr;
        return level.GetBombs() == 0;
    })) << "the bot kept its bombs";
    EXPECT_TRUE(dropped);
    EXPECT_EQ(bot().stats().bombTaps, 2);
}

}  // namespace
}  // namespace siphon::test
