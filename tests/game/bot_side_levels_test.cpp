// The bot in the side levels: it digs the drop level's crates and a
// dungeon's treasures with touches only, leaves by the exit and is back on
// its planet with what it earned.
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "game/player/PlayerCtrl.h"
#include "game/sidelevels/DropManager.h"
#include "game/sidelevels/DungeonObject.h"
#include "game/sidelevels/DungeonPortal.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

class BotSideLevels : public test::BotGame {
  protected:
    static bool OnPlanet() {
        return ChunkManager::Instance() && !ChunkManager::Instance()->isDungean &&
               ChunkManager::Instance()->player;
    }
};

TEST_F(BotSideLevels, PlaysTheDropLevelToItsExitAndComesBackWithTheCash) {
    const int before = prefs::kCash.Get();
    Core().LoadBonusLevel();
    ASSERT_TRUE(PlayUntil(2.0f, [] { return DropManager::Instance() != nullptr; }));
    ASSERT_TRUE(PlayUntil(100.0f, [] {
        DropManager* drop = DropManager::Instance();
        return drop && drop->lineObj->activeSelf();
    })) << "the bot did not empty the layout";
    EXPECT_GT(prefs::kCash.Get(), before);
    ASSERT_TRUE(PlayUntil(40.0f, OnPlanet)) << "the bot did not leave by the exit";
    EXPECT_EQ(Core().CurLevel, 1);
    EXPECT_EQ(Level().Cash(), prefs::kCash.Get());
}

TEST_F(BotSideLevels, PlaysADungeonToItsExitAndComesBackWithTheCoins) {
    const int before = prefs::kCoins.Get();
    Core().LoadDugeonLevel();
    ASSERT_TRUE(PlayUntil(2.0f, [] { return FindObjectOfType<DungeonPortal>() != nullptr; }));
    ASSERT_TRUE(PlayUntil(100.0f, [] {
        for (DungeonObject* o : FindObjectsOfType<DungeonObject>())
            if (!o->Cleared) return false;
        return true;
    })) << "the bot did not open every treasure";
    ASSERT_TRUE(PlayUntil(60.0f, OnPlanet)) << "the bot did not return through the portal";
    EXPECT_GT(Level().Coins(), before);
    EXPECT_EQ(Level().Coins(), prefs::kCoins.Get());
}

}  // namespace
}  // namespace siphon
