// Travelling between planets must leave nothing behind: a planet entered a
// second and a third time stands with as many live behaviours and coroutines
// as on its first visit, however much larger the planet between.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

struct Census {
    std::size_t behaviours, coroutines;
};

class SceneReloadTest : public GameTest {
  protected:
    Census Enter(int planet) {
        Core().CurLevel = planet;
        Core().LoadCurrentLevel();
        app().StepFrames(Frames(2.0f));
        return {app().world().LiveBehaviourCount(), app().world().RunningCoroutines()};
    }
};

TEST_F(SceneReloadTest, RevisitedPlanetHoldsWhatItHeldTheFirstTime) {
    StartOnPlanet();
    Core().UnlockedLevel = 10;
    const Census first = Enter(2);
    EXPECT_GT(first.behaviours, 0u);
    for (int round = 0; round < 2; ++round) {
        Enter(10);
        const Census again = Enter(2);
        EXPECT_EQ(again.behaviours, first.behaviours) << "round " << round;
        EXPECT_EQ(again.coroutines, first.coroutines) << "round " << round;
    }
}

}  // namespace
}  // namespace siphon
