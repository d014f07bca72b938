// The bot on a new player's planet 1: it follows nothing the tour shows, and
// the camera pans of the tour never hold it up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Tut.h"
#include "game/player/PlayerCtrl.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon::test {
namespace {

using BotTutorial = BotGame;

TEST_F(BotTutorial, WalksAndSellsOnWhileTheCameraShowsTheStations) {
    Tut* tut = FindObjectOfType<Tut>();
    ASSERT_NE(tut, nullptr);
    ASSERT_TRUE(PlayUntil(120.0f, [&] { return tut->panning(); })) << "no pan ever started";
    const int trips = bot().stats().sellTrips;
    // Walking during the pans: the path the body covers while the camera is away.
    float walked = 0.0f;
    Vec3 last = Level().player->PlayerDecoy->transform().position();
    // The tour waits for the stack to be sold before its second pan, so
    // reaching the shop's pan's end means the bot sold behind the first one.
    ASSERT_TRUE(PlayUntil(90.0f,
                          [&] {
                              const Vec3 now = Level().player->PlayerDecoy->transform().position();
                              if (tut->panning()) walked += glm::length(now - last);
                              last = now;
                              return tut->state >= 6;
                          }))
        << "the tour stopped at step " << tut->state;
    EXPECT_GT(bot().stats().sellTrips, trips);
    EXPECT_GT(walked, 5.0f);
}

}  // namespace
}  // namespace siphon::test
