// The bot plays planet 1 from an empty data folder, in-process, with the real
// scene builders.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "game/levels/ChunkManager.h"
#include "game/powerups/BlackHole.h"
#include "game/powerups/Drone.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "game/terrain/CashObject.h"
#include "game/terrain/DigObjects.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

// The bot's first star as measured with the tuned assets, and a tenth more:
// a slower game, or a bot that lost its way, shows here.
constexpr float kFirstStarBound = kBotFirstStarSeconds * (1.0f + kBotFirstStarMargin);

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

/// Units sold but not paid yet: those still queued, and the bills on the pile
/// or in the air, each worth a full block except the newest.
long long Unpaid(const Gears& g) {
    const int bills = g.onConveyor() + g.flying();
    const long long inBills = bills > 0 ? (bills - 1) * g.PerBloackCash + g.lastCost() : 0;
    return g.queued() + inBills;
}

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
    // On the conveyor's own object, so the bot still finds the cash pickup through it.
    auto* sold = gears->gameObject()->AddComponent<SoldUnits>();
    sold->real = level.gears;
    level.gears = sold;
    for (DropPoint* station : FindObjectsOfType<DropPoint>()) station->conveyor = sold;

    // Upgrades bought with cash spend their price; a video upgrade spends nothing.
    long long spent = 0;
    int levels[3] = {level.SuckerLevel, level.StackerLevel, level.SpeedLevel};
    int prices[3] = {level.SuckerCost(), level.StackerCost(), level.SpeedCost()};
    auto track = [&] {
        const int now[3] = {level.SuckerLevel, level.StackerLevel, level.SpeedLevel};
        for (int k = 0; k < 3; ++k) {
            if (now[k] == levels[k]) continue;
            const AnalyticsEvent* e = Analytics().Last("upgradePurchased");
            const ParamValue* ad = e ? e->params.Find("adUsed") : nullptr;
            const bool byVideo = ad && std::holds_alternative<std::string>(*ad) &&
                                 std::get<std::string>(*ad) == "true";
            if (!byVideo) spent += prices[k];
            levels[k] = now[k];
        }
        prices[0] = level.SuckerCost(), prices[1] = level.StackerCost(),
        prices[2] = level.SpeedCost();
    };
    // At every frame of four minutes' play, the cash gained is what was sold
    // less what still waits on the conveyor, plus the second star's reward,
    // less the upgrades.
    const long long startCash = level.Cash();
    long long gained = 0, expected = 0;
    PlayUntil(240.0f, [&] {
        track();
        gained = level.Cash() - startCash;
        expected = sold->units - Unpaid(*gears) - spent +
                   (level.StarShown(1) ? level.tuning.secondStarCash : 0);
        return gained != expected;
    });
    EXPECT_EQ(gained, expected) << "at " << Time::time << " s: sold " << sold->units << ", unpaid "
                                << Unpaid(*gears) << ", spent " << spent;
    EXPECT_GT(sold->units, 0) << "nothing was sold, so nothing was compared";
}

TEST_F(BotScenario, WithoutASellingStationTheBotDigsOnWithAFullStack) {
    ChunkManager& level = Level();
    for (DropPoint* d : FindObjectsOfType<DropPoint>(true)) Destroy(d);
    ASSERT_TRUE(PlayUntil(60.0f, [&] {
        return bot().stats().capacity > 0 && bot().stats().stacked >= bot().stats().capacity;
    })) << "the stack never filled";
    const int freed = level.CollectedOres;
    bool wentToSell = false;
    PlayUntil(45.0f, [&] {
        wentToSell |= bot().goal() == AutoPlayer::Goal::Sell;
        return false;
    });
    EXPECT_FALSE(wentToSell);
    EXPECT_GT(level.CollectedOres, freed + 5) << "the bot kept digging";
}

TEST_F(BotScenario, PlaysOnAfterTheThirdStar) {
    bot().StayOnPlanet();  // it would fly on to the open planet instead
    ChunkManager& level = Level();
    ASSERT_GT(level.TotalOres, 0);
    // Bring the count to just under the third star; the next piece dug earns it.
    level.CollectedOres = static_cast<int>(0.98f * static_cast<float>(level.TotalOres)) - 1;
    const int coins = level.Coins();
    ASSERT_TRUE(PlayUntil(120.0f, [&] { return level.StarShown(2); })) << "no third star";
    const int freed = level.CollectedOres;
    const int trips = bot().stats().sellTrips;
    PlayUntil(10.0f * 60.0f, [] { return false; });
    EXPECT_GT(level.CollectedOres, freed + 50) << "the bot stopped digging after the third star";
    EXPECT_GE(bot().stats().sellTrips, trips + 3) << "the bot stopped selling";
    // No video is ever ready here: it asked for one, then took the base reward.
    EXPECT_EQ(bot().coins().multiplyTaps(), 1);
    EXPECT_GE(bot().coins().claimTaps(), 1);
    EXPECT_GE(level.Coins(), coins + 2);
}

}  // namespace
}  // namespace siphon
