/*
 * Plays a whole dig from end to end: a tiny planet is generated, baked and installed, then a
 * player carrying a static digger is swept over the dome in a straight line. Sweeper moves the
 * body on fixed steps while the test advances frames until it reports done. Soil and ore are
 * recorded before the sweep and compared afterwards, so the terrain has to be installed and the
 * first frames run before the baseline is taken. The final checks tie the soil lost, the ore count
 * and the landed pieces together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/planets/PlanetBaker.h"
#include "content/planets/PlanetWorld.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Layers.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Ore.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/terrain/Digger_Static.h"
#include "tests/game/terrain_test_rig.h"

namespace siphon {
namespace {

// Drives a kinematic body along a straight line over the dome, just above the soil.
struct Sweeper : Behaviour {
    Vec3 from{0.0f}, to{0.0f};
    float speed = 2.0f;  // m/s
    float radius = 14.0f;
    float travelled = 0.0f;
    // Moves by distance covered rather than by elapsed time, clamped to the length so that the
    // last step lands exactly on the end and done() turns true. The two ends must differ, because
    // the length is the divisor.
    void FixedUpdate() override {
        float length = glm::distance(from, to);
        travelled = std::min(length, travelled + speed * Time::fixedDeltaTime);
        Vec3 p = glm::mix(from, to, travelled / length);
        // Replaces the interpolated height with that of the sphere, so the y of both ends only
        // matters for the distance. With radius 14 at x = 0, z = 1.5 this gives sqrt(196 - 2.25) +
        // 0.1, about 14.02.
        p.y = std::sqrt(radius * radius - p.x * p.x - p.z * p.z) + 0.1f;
        GetComponent<Rigidbody>()->MovePosition(p);
    }
    bool done() const { return travelled >= glm::distance(from, to); }
};

TEST(TerrainScenario, AStaticDiggerSweepsALineAndFreedOreLands) {
    Application app(true);
    app.AddService(std::make_unique<PhysicsWorld>());
    const PlanetParams params = test::TinyPlanet();
    auto data = std::make_shared<PlanetData>();
    {
        std::array<GemLook, 13> gems;
        for (int k = 0; k < 13; ++k) gems[k].cost = k + 1;
        std::string error;
        ASSERT_TRUE(BakePlanet(GeneratePlanet(params), gems, *data, error)) << error;
    }
    ChunkManager* level = nullptr;
    {
        World::BuildScope scope;
        level = GameObject::Create("ChunkManager")->AddComponent<ChunkManager>();
        InstallPlanetWorld(MakePlanetWorld(data), *level);
    }
    // Half the chord of the cap at this z, less 0.4 so that the sweep starts and ends inside the
    // rim.
    const float z = 1.5f, reach = std::sqrt(data->capRadius * data->capRadius - z * z) - 0.4f;
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->layer = Layers::kPlayer;
    player->transform().SetPosition(Vec3(-reach, params.radius + 0.1f, z));
    player->AddComponent<Rigidbody>()->SetIsKinematic(true);
    player->AddComponent<SphereCollider>(0.3f);
    auto* sweep = player->AddComponent<Sweeper>();
    sweep->from = Vec3(-reach, 0.0f, z);
    sweep->to = Vec3(reach, 0.0f, z);
    sweep->radius = params.radius;
    GameObject* nozzle = GameObject::Create("Digger", &player->transform());
    nozzle->AddComponent<SphereCollider>(0.7f)->SetIsTrigger(true);
    nozzle->AddComponent<Digger_Static>();

    app.StepFrames(6);
    ASSERT_NE(DigManager::Instance(), nullptr);  // the terrain came at 0.05 s
    // Remembers the pieces that lie about from the start, so that the count at the end can leave
    // them out.
    std::vector<Ref<Ore>> loose;                 // and the loose pieces at 0.075 s
    for (Ore* ore : FindObjectsOfType<Ore>()) loose.emplace_back(ore);
    EXPECT_EQ(loose.size(), data->looseOres.size());
    level->DiggerPower = 1.0f;
    const int buried = level->TotalOres;
    EXPECT_EQ(buried, data->OreCount());
    float soilBefore = 0.0f;
    // Values below zero count as no soil; otherwise an overdug tile would cancel out soil that is
    // still there elsewhere.
    for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks)
        for (float d : c->dug) soilBefore += std::max(0.0f, d);

    // The cap of 600 frames makes a stuck sweep fail at the next line instead of looping for ever.
    for (int f = 0; f < 600 && !sweep->done(); ++f) app.StepFrames(1);
    ASSERT_TRUE(sweep->done());
    app.StepFrames(90);  // the last pieces fall and settle

    // Entering the chunks woke them around the player.
    EXPECT_TRUE(level->curChunk);
    EXPECT_FALSE(level->LoadedChunks.empty());
    float soilAfter = 0.0f;
    int dugOut = 0;
    for (const Ref<DigChunk>& c : DigManager::Instance()->digChunks) {
        for (float d : c->dug) {
            soilAfter += std::max(0.0f, d);
            dugOut += d <= 0.0f ? 1 : 0;
        }
    }
    EXPECT_LT(soilAfter, soilBefore - 10.0f);
    EXPECT_GT(dugOut, 20);
    // Without at least one collected ore the loop below could pass without checking a single freed
    // piece.
    ASSERT_GT(level->CollectedOres, 0);
    // Every freed piece came from the pool, fell and landed on the floor or a tile.
    int pieces = 0;
    for (Ore* ore : FindObjectsOfType<Ore>()) {
        if (std::find(loose.begin(), loose.end(), Ref<Ore>(ore)) != loose.end()) continue;
        Vec3 p = ore->transform().position();
        ++pieces;
        EXPECT_TRUE(ore->landed()) << p.x << " " << p.y << " " << p.z;
        EXPECT_EQ(ore->transform().parent(), &level->OresSet->transform());
        // The sphere's height at this spot, scaled down by the soil depth. For radius 14 and depth
        // 0.5 the factor is 13.5 / 14, so the floor at the top of the dome is at 13.5.
        float floorY = std::sqrt(params.radius * params.radius - p.x * p.x - p.z * p.z) *
                       (1.0f - params.soilDepth / params.radius);
        // The floor may dip by the relief amplitude, and 0.2 more is allowed; a piece lower than
        // that has fallen through.
        EXPECT_GT(p.y, floorY - params.reliefAmplitude - 0.2f);
    }
    // Ties the counter to the scene: one piece must exist for each ore counted as collected.
    EXPECT_EQ(pieces, level->CollectedOres);
}

}  // namespace
}  // namespace siphon
