/*
 * Tests how one chunk of soil tiles is dug: contacts are queued per tile, and a timed pass later
 * takes them, lowers the soil, frees ore and removes markers. A vacuum contact removes rate times
 * digging power and a blast a hundred times that. The fixture supplies only a level state, so
 * freed ore shows up as a count. Most tests build a row of tiles, queue contacts, wait for a pass
 * and read the soil left; the last ones load saved soil directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/levels/ChunkManager.h"
#include "game/terrain/DigChunk.h"
#include "tests/engine/physics_test_helpers.h"
#include "tests/game/terrain_test_rig.h"

namespace siphon {
namespace {

// A level state with nothing else, so that freed pieces are only counted.
struct DigFixture : test::PhysicsTest {
    ChunkManager* level = nullptr;
    float power = 1.0f;  // the vacuum's, set after the level's first frame applied its formulas

    void SetUp() override {
        GameObject* go = GameObject::Create("ChunkManager");
        World::BuildScope scope;
        level = go->AddComponent<ChunkManager>();
        level->TotalOres = 1000;  // progress never reaches a star
    }
    // The order is fixed: the chunk is attached before the frame in which its Start adds to the
    // level, and the power is set after that frame, which would otherwise overwrite it. Activation
    // comes last and starts the digging task.
    DigChunk* Chunk(const std::vector<float>& soil, const std::vector<float>& ore, float rate) {
        DigChunk* chunk = test::MakeRowChunk("1:1:1", soil, ore, rate);
        level->AttachChunk(chunk);
        app.StepFrames(1);  // Start
        level->DiggerPower = power;
        chunk->ActivateChunk();
        return chunk;
    }
    // Steps until a pass has taken the queued contacts.
    void Pass(DigChunk* chunk) {
        // Queuing a contact clears Cleaned and a pass sets it again. If it is already set, no
        // frame is stepped. A failed ASSERT leaves only this helper, not the calling test.
        for (int f = 0; f < 10 && !chunk->Cleaned; ++f) app.StepFrames(1);
        ASSERT_TRUE(chunk->Cleaned);
    }
    int Freed() const { return level->CollectedOres; }
};

TEST_F(DigFixture, FivePassesOfAFifthEmptyATileAndFreeItsOreInTheFourth) {
    DigChunk* chunk = Chunk({1.0f}, {0.3f}, 0.2f);
    Ref<GameObject> marker = chunk->VerCol[0];
    // Ore is freed when soil falls below its threshold of 0.3: the third pass leaves 0.4, the
    // fourth 0.2. That 0.2 is still too much to be snapped away, so a fifth pass is needed.
    const float expected[5] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (int pass = 0; pass < 5; ++pass) {
        chunk->AddToClean(0);
        chunk->AddToClean(0);  // queued twice in one interval, dug once
        Pass(chunk);
        EXPECT_NEAR(chunk->dug[0], expected[pass], 1e-5f) << "pass " << pass + 1;
        EXPECT_EQ(Freed(), pass >= 3 ? 1 : 0) << "pass " << pass + 1;
    }
    // Exact equality holds although 0.2 was subtracted five times, because a tiny rest is snapped
    // to zero.
    EXPECT_EQ(chunk->dug[0], 0.0f);
    EXPECT_EQ(chunk->dugOre[0], 0.0f);
    // The marker's destruction shows in the reference only after another frame.
    app.StepFrames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(chunk->vertices[0], chunk->baseVertex[0] * chunk->Height);
}

TEST_F(DigFixture, AVacuumPassLeavingATenthSnapsToNothingAndDropsTheMarker) {
    DigChunk* chunk = Chunk({0.3f, 1.0f}, {}, 0.2f);
    Ref<GameObject> marker = chunk->VerCol[0];
    chunk->AddToClean(0);
    Pass(chunk);
    EXPECT_EQ(chunk->dug[0], 0.0f);
    // A tolerance of zero means the neighbouring tile must be exactly unchanged.
    EXPECT_NEAR(chunk->dug[1], 1.0f, 0.0f);
    app.StepFrames(1);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(chunk->VerCol[1]);
}

TEST_F(DigFixture, AVacuumPassSnapsSoilLeftBelowFifteenHundredthsAndKeepsTheRest) {
    const struct {
        float soil, left;
    } cases[] = {
        {0.34f, 0.0f},   // 0.14 left: gone
        {0.36f, 0.16f},  // 0.16 left: stays
        {0.5f, 0.3f},
    };
    for (const auto& c : cases) {
        DigChunk* chunk = Chunk({c.soil}, {}, 0.2f);
        chunk->AddToClean(0);
        Pass(chunk);
        EXPECT_NEAR(chunk->dug[0], c.left, 1e-5f) << "soil " << c.soil;
        app.StepFrames(1);
        EXPECT_EQ(static_cast<bool>(chunk->VerCol[0]), c.left > 0.0f) << "soil " << c.soil;
        // Each case builds a chunk with the same name on the same level, so the old one has to be
        // gone before the next is made.
        Destroy(chunk->gameObject());
        app.StepFrames(1);
    }
}

TEST_F(DigFixture, ABlastLeavesNegativeSoilAndMovesTheTileToTheFloor) {
    DigChunk* chunk = Chunk({0.5f}, {}, 1.0f);
    chunk->AddToClean2(0);
    Pass(chunk);
    // The blast takes 100 * 1.0 * 1.0 and leaves -99.5. Negative soil is kept as it is, while the
    // tile's vertex stops at the floor.
    EXPECT_FLOAT_EQ(chunk->dug[0], 0.5f - 100.0f);
    EXPECT_EQ(chunk->vertices[0], chunk->baseVertex[0] * chunk->Height);
    // A dug-out tile takes no more contacts.
    chunk->AddToClean2(0);
    Pass(chunk);
    EXPECT_FLOAT_EQ(chunk->dug[0], 0.5f - 100.0f);
}

TEST_F(DigFixture, VacuumThenBlastInOnePassDigTheVacuumFirst) {
    DigChunk* chunk = Chunk({1.0f}, {0.9f}, 0.2f);
    // The blast is queued first on purpose, yet the vacuum is applied first: 1.0 - 0.2 = 0.8, then
    // 0.8 - 20 = -19.2. A blast alone would leave -19. The ore at 0.9 is freed once, though both
    // contacts dig below it.
    chunk->AddToClean2(0);
    chunk->AddToClean(0);
    Pass(chunk);
    EXPECT_FLOAT_EQ(chunk->dug[0], (1.0f - 0.2f) - 100.0f * 0.2f);
    EXPECT_EQ(Freed(), 1);
}

TEST_F(DigFixture, DiggerPowerScalesEveryContact) {
    // Must be set before Chunk is called, which copies it to the level.
    power = 2.0f;
    DigChunk* chunk = Chunk({1.0f, 1.0f}, {}, 0.1f);
    chunk->AddToClean(0);
    chunk->AddToClean2(1);
    Pass(chunk);
    // The vacuum takes 2 * 0.1 and leaves 0.8; the blast takes 200 * 0.1 and leaves -19.
    EXPECT_FLOAT_EQ(chunk->dug[0], 0.8f);
    EXPECT_FLOAT_EQ(chunk->dug[1], 1.0f - 200.0f * 0.1f);
}

TEST_F(DigFixture, AThresholdAboveTheSoilFreesOnTheFirstDig) {
    DigChunk* chunk = Chunk({0.5f}, {0.7f}, 0.01f);
    chunk->AddToClean(0);
    // One dig leaves 0.49, already under the 0.7 threshold. The threshold is then set to zero,
    // which marks the ore as freed.
    Pass(chunk);
    EXPECT_EQ(Freed(), 1);
    EXPECT_EQ(chunk->dugOre[0], 0.0f);
    chunk->AddToClean(0);
    Pass(chunk);
    EXPECT_EQ(Freed(), 1);  // a threshold frees once
}

TEST_F(DigFixture, TwoTasksAfterAQuickSleepAndWakeApplyEachBatchOnce) {
    DigChunk* chunk = Chunk({1.0f, 1.0f}, {}, 0.1f);
    // This count already includes the task started by the helper, so a second task makes it one
    // more, and ending both makes it one less.
    const std::size_t before = app.world().RunningCoroutines();
    chunk->AddToClean(0);
    chunk->DeactivateChunck();
    chunk->ActivateChunk();  // the new task's first pass runs at once
    EXPECT_FLOAT_EQ(chunk->dug[0], 0.9f);
    EXPECT_EQ(app.world().RunningCoroutines(), before + 1);
    for (int batch = 0; batch < 4; ++batch) {
        chunk->AddToClean(1);
        app.StepFrames(6);  // both tasks wake within this span
        // Tile 1 falls by 0.1 per batch, to 0.9, 0.8, 0.7 and 0.6. If both tasks applied the same
        // batch it would fall by 0.2.
        EXPECT_NEAR(chunk->dug[1], 0.9f - 0.1f * batch, 1e-5f) << "batch " << batch;
    }
    EXPECT_FLOAT_EQ(chunk->dug[0], 0.9f);
    // Asleep, every task ends at its next pass.
    chunk->DeactivateChunck();
    app.StepFrames(6);
    EXPECT_EQ(app.world().RunningCoroutines(), before - 1);
}

TEST_F(DigFixture, ContactsOutsideTheChunkAreLoggedAndIgnored) {
    DigChunk* chunk = Chunk({1.0f}, {}, 0.5f);
    LogCapture log;
    // The chunk has one tile, so only index 0 is valid. Refused contacts are not queued, and
    // Cleaned stays set.
    chunk->AddToClean(-1);
    chunk->AddToClean(1);
    chunk->AddToClean2(7);
    EXPECT_TRUE(chunk->Cleaned);
    EXPECT_EQ(log.Count("ignored"), 3);
    app.StepFrames(6);
    EXPECT_FLOAT_EQ(chunk->dug[0], 1.0f);
}

TEST_F(DigFixture, StartAddsTheChunkTotalsToTheLevel) {
    // Clears the 1000 from SetUp so that the sum shows the chunk's share alone. The chunk is built
    // without the helper because its totals must be set before the frame that runs Start.
    level->TotalOres = 0;
    DigChunk* chunk = test::MakeRowChunk("1:1:2", {1.0f}, {}, 0.5f);
    level->AttachChunk(chunk);
    chunk->TotalCast = 12;
    chunk->TotalOres = 5;
    chunk->TotalDigOres = 5;
    app.StepFrames(1);
    EXPECT_EQ(level->TotalCast, 12);
    EXPECT_EQ(level->TotalOres, 5);
    EXPECT_EQ(level->TotalDigOres, 5);
    // The chunk draws its own copy of the mesh it was given.
    EXPECT_TRUE(chunk->_mesh->dynamic());
    EXPECT_EQ(chunk->_mesh->colors().size(), 1u);
}

// Adds nothing to the base; it gives the loading tests a suite name of their own.
struct LoadDigFixture : DigFixture {};

TEST_F(LoadDigFixture, RemovesMarkersOfDugTilesAndNeverMakesOne) {
    // Tile 2 had no soil when the chunk was built, so it has no marker.
    DigChunk* chunk = Chunk({1.0f, 1.0f, 0.0f, 1.0f}, {}, 0.5f);
    ASSERT_FALSE(chunk->VerCol[2]);
    // The references are taken before loading, because a destroyed marker is recognised by its
    // reference turning empty.
    Ref<GameObject> kept = chunk->VerCol[0], gone = chunk->VerCol[1], blasted = chunk->VerCol[3];
    // The four values cover soil that stays, soil used up, soil where there was none, and soil
    // left negative by a blast. Tile 2 rises to 0.8 yet gets no marker; tile 3 loses its marker
    // but keeps -3.
    chunk->LoadDig({0.6f, 0.0f, 0.8f, -3.0f}, {0.4f, 0.0f, 0.0f, 0.0f});
    app.StepFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(blasted);
    EXPECT_FALSE(chunk->VerCol[2]);
    EXPECT_EQ(chunk->vertices[2], chunk->TilePosition(2, 0.8f));
    EXPECT_EQ(kept->transform().position(), chunk->TilePosition(0, 0.6f));
    EXPECT_FLOAT_EQ(chunk->dug[3], -3.0f);
    EXPECT_FLOAT_EQ(chunk->dugOre[0], 0.4f);
}

TEST_F(LoadDigFixture, ArraysOfTheWrongLengthOrNotFiniteAreLoggedAndIgnored) {
    DigChunk* chunk = Chunk({1.0f, 1.0f}, {0.5f, 0.0f}, 0.5f);
    LogCapture log;
    // The calls pass too few soil values, too many ore values, and then the right lengths with a
    // NaN. Each is refused as a whole: even the valid zero for tile 0 is not applied, so its soil
    // stays 1.0.
    chunk->LoadDig({0.0f}, {0.0f, 0.0f});
    chunk->LoadDig({0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    chunk->LoadDig({0.0f, std::nanf("")}, {0.0f, 0.0f});
    EXPECT_EQ(log.Count("left as it is"), 3);
    EXPECT_FLOAT_EQ(chunk->dug[0], 1.0f);
    EXPECT_FLOAT_EQ(chunk->dugOre[0], 0.5f);
    app.StepFrames(1);
    EXPECT_TRUE(chunk->VerCol[0]);
}

}  // namespace
}  // namespace siphon
