/*
 * Bakes a tiny planet, builds the canvas, level and player around it, then walks the player with a
 * simulated thumb and checks what the walk did to the ground. The soil is measured once after the
 * scene has settled and once after the thumb has lifted, so the difference belongs to the walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/models/PlayerSetup.h"
#include "content/planets/PlanetBaker.h"
#include "content/planets/PlanetWorld.h"
#include "content/scenes/GameCanvasLayout.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/terrain/Digger.h"
#include "game/ui/GameCanvas.h"
#include "tests/engine/ui_test_helpers.h"
#include "tests/game/terrain_test_rig.h"

namespace siphon {
namespace {

class PlanetWalk : public test::UiTest {
  protected:
    PlanetWalk() : UiTest(540, 960) { app.AddService(std::make_unique<PhysicsWorld>()); }

    struct Soil {
        float total = 0.0f;  ///< soil left, summed over the tiles
        int markers = 0;     ///< markers still standing
    };
    static Soil Measure() {
        Soil s;
        for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks) {
            // A tile below zero counts as empty; otherwise it would cancel soil elsewhere: 0.5 and
            // -0.2 give 0.5 here, not 0.3.
            for (float d : c->dug) s.total += std::max(0.0f, d);
            // The reference is tested first, so destroyed() is not asked of an empty one.
            for (const Ref<GameObject>& m : c->VerCol) s.markers += m && !m->destroyed() ? 1 : 0;
        }
        return s;
    }
};

TEST_F(PlanetWalk, HoldingTheJoystickForwardDigsTheSoilAhead) {
    auto data = std::make_shared<PlanetData>();
    std::array<GemLook, 13> gems;
    // The thirteen gem kinds cost 1 to 13, so no two share a price.
    for (int k = 0; k < 13; ++k) gems[k].cost = k + 1;
    std::string error;
    ASSERT_TRUE(BakePlanet(GeneratePlanet(test::TinyPlanet()), gems, *data, error)) << error;

    ChunkManager* level = nullptr;
    PlayerRig rig;
    {
        World::BuildScope scope;
        LevelCanvas ui = BuildGameCanvas(1);
        level = GameObject::Create("ChunkManager")->AddComponent<ChunkManager>();
        level->gameCanvas = ui.canvas;
        level->CoefData = TunedGameCoef();  // the walking speed and vacuum power of level 1
        InstallPlanetWorld(MakePlanetWorld(data), *level);
        rig = AddPlayer(*SceneManager::GetActiveScene(), *level, ui.canvas, data.get());
    }
    ASSERT_EQ(level->player.Get(), rig.player);
    ASSERT_TRUE(rig.player->joystick);
    for (int i = 0; i < 10; ++i) Frame();  // terrain and loose ore arrive, the body settles
    ASSERT_NE(DigManager::Instance(), nullptr);
    const Soil before = Measure();
    const Vec3 start = rig.body->transform().position();

    // The thumb lands on the middle of the 540-wide screen and moves 60 up with x unchanged. The
    // push has no sideways part, which is why the walk may drift less than 1 m in x.
    Down({270, 200});
    MoveTo({270, 260});  // a full push straight up the screen: forward
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        // Speed is sampled after each frame, because a brief overshoot of the 10 m/s limit would
        // not show in the final velocity.
        fastest = std::max(fastest, glm::length(rig.body->velocity()));
    }
    Up({270, 260});
    for (int i = 0; i < 20; ++i) Frame();  // the last dig passes

    const Vec3 end = rig.body->transform().position();
    EXPECT_GT(end.z - start.z, 2.5f) << "the player walked forward";
    EXPECT_LT(std::fabs(end.x - start.x), 1.0f);
    EXPECT_LE(fastest, 10.0f + 1e-3f);
    const Soil after = Measure();
    EXPECT_LT(after.total, before.total - 5.0f) << "tiles were lowered";
    EXPECT_LT(after.markers, before.markers - 10) << "dug-out tiles lost their markers";
    EXPECT_GT(level->CollectedOres, 0) << "buried ore was freed";
    EXPECT_FALSE(rig.digger->sucking());  // nothing in reach once it stands on the dug floor
}

}  // namespace
}  // namespace siphon
