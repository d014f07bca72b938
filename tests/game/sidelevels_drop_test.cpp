// The drop level on the real scenes, entered from planet 1 through the core:
// its layouts in turn, the heavy gravity and its return, and loot dug free
// falling through the grate into the collector.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PrefKeys.h"
#include "game/sidelevels/DropDigObject.h"
#include "game/sidelevels/DropExit.h"
#include "game/sidelevels/DropManager.h"
#include "game/sidelevels/DropSet.h"
#include "game/sidelevels/DropVolumes.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

class DropLevel : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        // The falling loot needs real physics.
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    // Uses an expectation because the fatal asserts only work in functions that return nothing,
    // and this one returns a reference. The reference is good only until the level is left, so
    // each visit has to fetch a new one.
    DropManager& EnterDrop() {
        Core().LoadBonusLevel();
        app().StepFrames(Frames(0.3f));
        DropManager* drop = DropManager::Instance();
        EXPECT_NE(drop, nullptr) << "the drop level did not load";
        return *drop;
    }
    void BackToPlanet() {
        Core().LoadCurrentLevel();
        app().StepFrames(Frames(0.3f));
    }
    // Compares by distance with a small tolerance, so rounding in the vectors does not matter.
    static bool Same(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }
};

TEST_F(DropLevel, LayoutsAreTakenInTurnAndStartOverAfterTheLast) {
    StartOnPlanet();
    // Four visits for three layouts: the fourth shows the turn wrapping from 3 back to 1.
    const int expected[] = {1, 2, 3, 1};
    for (int id : expected) {
        SCOPED_TRACE("visit expecting layout " + std::to_string(id));
        DropManager& drop = EnterDrop();
        EXPECT_EQ(drop.ID, id);
        // The layout's number is stored on entry, which is what carries the turn over the trip
        // back to the planet.
        EXPECT_EQ(prefs::kBonusSet.Get(), id);
        ASSERT_EQ(drop.Sets.size(), 3u);
        // IDs count from 1 and the list from 0, so ID 2 means that only Sets[1] is active.
        for (size_t k = 0; k < drop.Sets.size(); ++k)
            EXPECT_EQ(drop.Sets[k]->activeSelf(), static_cast<int>(k) == id - 1);
        const AnalyticsEvent* start = Analytics().Last("optionalLevelStarted");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->params, (ParamMap{{"levelID", id}, {"levelType", "bonus"}}));
        BackToPlanet();
    }
}

TEST_F(DropLevel, GravityComesBackWhenTheLevelEndsAndWhenItIsLeftEarly) {
    // The two ways out restore gravity at different points: Exit does it itself, while leaving
    // early never calls Exit and depends on the level being torn down.
    for (bool byExit : {true, false}) {
        SCOPED_TRACE(byExit ? "left by the exit pad" : "left early by a scene change");
        StartOnPlanet();
        DropManager& drop = EnterDrop();
        EXPECT_TRUE(Same(Physics::gravity(), DropManager::kDropGravity));
        if (byExit) {
            drop.UpdateCash(40);
            FindObjectOfType<DropExit>()->Exit();
            // Checked before any frame is stepped, so gravity is already back while the exit
            // sequence is still playing.
            EXPECT_TRUE(Same(Physics::gravity(), Physics::kDefaultGravity));
            app().StepFrames(Frames(2.0f));
            const AnalyticsEvent* done = Analytics().Last("optionalLevelCompleted");
            ASSERT_NE(done, nullptr);
            EXPECT_EQ(done->params, (ParamMap{{"levelID", 1}, {"levelType", "bonus"}}));
        } else {
            BackToPlanet();
        }
        EXPECT_EQ(DropManager::Instance(), nullptr);
        ASSERT_NE(ChunkManager::Instance(), nullptr) << "not back on the planet";
        EXPECT_EQ(Core().CurLevel, 1);
        EXPECT_TRUE(Same(Physics::gravity(), Physics::kDefaultGravity));
        if (byExit) {
            EXPECT_EQ(Level().Cash(), 40) << "the drop level's cash came along";
        }
        // A fresh application for each way out, so gravity or cash from the first round cannot
        // hide a failure in the second.
        TearDown();
        SetUp();
    }
}

TEST_F(DropLevel, DugOutLootFallsThroughTheGrateIntoTheCollectorAndTheLineShows) {
    StartOnPlanet();
    DropManager& drop = EnterDrop();
    DropSet* set = drop.activeSet();
    ASSERT_NE(set, nullptr);
    // Adds up the loot before any crate is opened, while all the pieces still hang under their
    // parents.
    int value = 0;
    for (const Ref<GameObject>& parent : set->DropableParents)
        for (Transform* piece : parent->transform().children())
            value += piece->gameObject()->GetComponent<DropCash>()->CashValue;
    ASSERT_GT(value, 0);
    const int before = drop.Cash();
    auto* collector = FindObjectOfType<DropDestroyer>();
    ASSERT_NE(collector, nullptr);
    const Vec3 collectorAt = collector->transform().position();

    // Nothing falls while the crates stand, though the loot lies over the grate.
    app().StepFrames(Frames(1.0f));
    EXPECT_EQ(drop.Cash(), before);
    EXPECT_FALSE(drop.lineObj->activeSelf());

    for (DropDigObject* crate : set->gameObject()->GetComponentsInChildren<DropDigObject>())
        crate->Activate();
    // Has to cover digging through every part of all crates and the fall of the last piece.
    app().StepFrames(Frames(6.0f));
    for (DropDigObject* crate : set->gameObject()->GetComponentsInChildren<DropDigObject>()) {
        EXPECT_TRUE(crate->Cleared);
        EXPECT_EQ(crate->partsBroken(), static_cast<int>(crate->Parts.size()));
    }
    // An exact match means that no piece was lost on the grate and none was paid twice.
    EXPECT_EQ(drop.Cash(), before + value);
    EXPECT_EQ(prefs::kCash.Get(), before + value) << "stored at once";
    EXPECT_TRUE(set->Empty());
    // Falling pieces hit the collector, and it must not be pushed away by them.
    EXPECT_TRUE(Same(collector->transform().position(), collectorAt)) << "the collector moved";
    EXPECT_TRUE(drop.lineObj->activeSelf());

    // The player walks on the grate the loot fell through.
    Rigidbody* player = drop.body->GetComponent<Rigidbody>();
    player->transform().SetPosition(Vec3(0.0f, 0.1f, 3.0f));
    app().StepFrames(Frames(1.0f));
    EXPECT_GT(player->transform().position().y, -0.3f) << "the player fell through the grate";
}

}  // namespace
}  // namespace siphon
