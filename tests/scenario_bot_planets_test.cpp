// The bot plays eleven minutes on each of the ten planets with the fastest
// walker there can be: the player stays on the cap. Bot runs of about ten
// minutes used to end inside planet 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PrefKeys.h"
#include "game/levels/ChunkManager.h"
#include "game/player/FallRecovery.h"
#include "game/player/PlayerCtrl.h"
#include "tests/game/bot_game_fixture.h"

namespace siphon {
namespace {

constexpr float kPlaySeconds = 11.0f * 60.0f;
constexpr float kBelowSurface = 3.0f;  // m under the planet's sphere counts as fallen through

class BotOnEveryPlanet : public test::BotGame, public ::testing::WithParamInterface<int> {
  protected:
    void PrepareData() override {
        prefs::kCurLevel.Set(GetParam());
        prefs::kUnlockedLevel.Set(GetParam());
        prefs::kSpeedLevel.Set(40);  // far past any planet's cap: the strongest push there is
        bot().StayOnPlanet();        // the whole run on this planet, past its first star
    }
};

TEST_P(BotOnEveryPlanet, ThePlayerEndsOnTheSurface) {
    ChunkManager& level = Level();
    ASSERT_EQ(Core().CurLevel, GetParam());
    ASSERT_TRUE(level.player && level.player->rb);
    Rigidbody& body = *level.player->rb;
    auto* recovery = body.gameObject()->GetComponent<FallRecovery>();
    ASSERT_NE(recovery, nullptr) << "nothing brings a fallen player back";
    const float radius = recovery->planetRadius;
    auto depth = [&] { return radius - glm::length(body.position()); };
    float deepest = 0.0f, below = 0.0f, longestBelow = 0.0f;
    PlayUntil(kPlaySeconds, [&] {
        deepest = std::max(deepest, depth());
        below = depth() > kBelowSurface ? below + Time::deltaTime : 0.0f;
        longestBelow = std::max(longestBelow, below);
        return false;
    });
    std::printf("planet %d: deepest %.2f m under the surface, %d trips to sell, %d recoveries\n",
                GetParam(), deepest, bot().stats().sellTrips, recovery->recoveries());
    EXPECT_LT(depth(), kBelowSurface) << "the run ended under the planet's surface";
    EXPECT_LT(longestBelow, 0.5f) << "the player stayed under the surface for " << longestBelow
                                  << " s";
    EXPECT_GT(bot().stats().sellTrips, 0);
}

INSTANTIATE_TEST_SUITE_P(Planets, BotOnEveryPlanet, ::testing::Range(1, 11));

}  // namespace
}  // namespace siphon
