// The bot plays planet 1 from an empty data folder, in-process, with the real
// scene builders.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/economy/ChunkManager.h"
#include "game/ore/DropPoint.h"
#include "game/ore/Gears.h"
#include "game/powerups/BlackHole.h"
#include "game/powerups/Drone.h"
#include "game/terrain/CashObject.h"
#include "game/terrain/DigObjects.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

// content/assets/README.md: the economy is tuned for the first star of
// planet 1 at about ten minutes of play; the bound leaves a fifth more.
constexpr float kFirstStarPromise = 10.0f * 60.0f;
constexpr float kFirstStarBound = kFirstStarPromise * 1.2f;

using BotScenario = test::BotGame;

TEST_F(BotScenario, ReachesTheFirstStarOfPlanetOneWithinTheTunedTime) {
    ChunkManager& level = Level();
    ASSERT_GT(level.TotalOres, 0);
    const bool star = PlayUntil(kFirstStarBound, [&] { return level.StarShown(0); });
    const float starTime = Time::time;
    const BotStats& s = bot().stats();
    RecordProperty("first_star_game_seconds", static_cast<int>(starTime));
    RecordProperty("total_ores", level.TotalOres);
    std::printf(
        "first star after %.0f s of game time; planet 1 holds %d pieces, %d collected, "
        "%d trips to sell, %d upgrade taps\n",
        starTime, level.TotalOres, level.CollectedOres, s.sellTrips, s.upgradeTaps);
    ASSERT_TRUE(star) << "no first star after " << kFirstStarBound << " s; progress " << s.progress;
    EXPECT_GT(s.sellTrips, 0) << "the bot sold on its way to the star";
    EXPECT_GT(level.SuckerLevel + level.StackerLevel + level.SpeedLevel, 3)
        << "the bot bought at least one upgrade";
}

// Counts what the selling station pays into the conveyor, then hands it on.
struct SoldUnits : Behaviour, ICashConveyor {
    Link<ICashConveyor> real;
    long long units = 0;
    void Spawn(int u) override {
        units += u;
        if (auto* r = real.Get()) r->Spawn(u);
    }
};

TEST_F(BotScenario, TheCashEarnedIsTheValueOfWhatWasSold) {
    ChunkManager& level = Level();
    // Buried cash pays without a sale: take it out of this planet.
    for (CashObject* c : FindObjectsOfType<CashObject>(true)) Destroy(c->gameObject());
    for (DigObjects* d : FindObjectsOfType<DigObjects>(true)) Destroy(d->gameObject());
    // So does the black hole, and the drone sells away from the station.
    for (BlackHoleTrigger* p : FindObjectsOfType<BlackHoleTrigger>(true)) Destroy(p->gameObject());
    for (Drone* d : FindObjectsOfType<Drone>(true)) Destroy(d->gameObject());
    auto* gears = dynamic_cast<Gears*>(level.gears.component());
    ASSERT_NE(gears, nullptr);
    auto* sold = GameObject::Create("SoldUnits")->AddComponent<SoldUnits>();
    sold->real = level.gears;
    level.gears = sold;

    // Upgrades spend cash: add back each level's price as it is bought.
    long long spent = 0;
    int levels[3] = {level.SuckerLevel, level.StackerLevel, level.SpeedLevel};
    int prices[3] = {level.SuckerCost(), level.StackerCost(), level.SpeedCost()};
    const long long startCash = level.Cash();
    auto track = [&] {
        const int now[3] = {level.SuckerLevel, level.StackerLevel, level.SpeedLevel};
        for (int k = 0; k < 3; ++k)
            if (now[k] != levels[k]) spent += prices[k], levels[k] = now[k];
        prices[0] = level.SuckerCost(), prices[1] = level.StackerCost(),
        prices[2] = level.SpeedCost();
    };
    // Stop once a few sales are paid out and nothing is left on the way.
    const bool settled = PlayUntil(300.0f, [&] {
        track();
        // Digging or at the upgrade station (purchases are tracked as they
        // happen), with every sold unit paid out.
        const AutoPlayer::Goal goal = bot().goal();
        return bot().stats().sellTrips >= 3 &&
               (goal == AutoPlayer::Goal::Dig || goal == AutoPlayer::Goal::Upgrade) &&
               gears->queued() == 0 && gears->resting() == 0 && gears->onConveyor() == 0 &&
               gears->flying() == 0 && !level.StarShown(1);
    });
    ASSERT_TRUE(settled) << "the bot did not finish three sales before the second star";
    ASSERT_GT(sold->units, 0);
    EXPECT_EQ(level.Cash() - startCash + spent, sold->units) << "spent " << spent << " on upgrades";
}

TEST_F(BotScenario, WithoutASellingStationTheBotDigsOnWithAFullStack) {
    ChunkManager& level = Level();
    for (DropPoint* d : FindObjectsOfType<DropPoint>(true)) Destroy(d);
    ASSERT_TRUE(PlayUntil(60.0f, [&] {
        return bot().stats().capacity > 0 && bot().stats().stacked >= bot().stats().capacity;
    })) << "the stack never filled";
    const int freed = level.CollectedOres;
    bool wentToSell = false;
    PlayUntil(20.0f, [&] {
        wentToSell |= bot().goal() == AutoPlayer::Goal::Sell;
        return false;
    });
    EXPECT_FALSE(wentToSell);
    EXPECT_GT(level.CollectedOres, freed + 5) << "the bot kept digging";
}

}  // namespace
}  // namespace siphon
