/*
 * Takes buried things through digging, blasting, restoring and uncovering, and checks what the
 * level and the stored prefs gain. Each one is built from a planet spot and wired to the level by
 * hand, then driven by Activate, RemovePart or SetState, or, for fossils, by the markers and
 * player placed around it. Time passes through app.StepFrames at 60 frames a second, so durations
 * are checked as frame counts.
 */
#include <gtest/gtest.h>

#include "content/planets/PlanetGenerator.h"
#include "content/scenes/TunedAssets.h"
#include "content/stations/PlanetStations.h"
#include "content/stations/StationParts.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/PrefKeys.h"
#include "game/terrain/CashObject.h"
#include "game/terrain/DigObjects.h"
#include "game/terrain/Fossil.h"
#include "tests/game/selling_test_helpers.h"

namespace siphon {
namespace {

PlanetSpot Spot(const char* kind, Vec3 at, float soil = 0.6f) {
    PlanetSpot spot;
    spot.kind = kind;
    spot.name = kind;
    spot.position = at;
    // The ground lies the soil depth above the object: at y = 0 the default puts it at 0.6.
    spot.surfaceY = at.y + soil;
    return spot;
}

// The crack stage a part shows: the index of its one visible child.
int ShownStage(const DigObjects& object, int part) {
    const Transform& p = object.Parts[static_cast<size_t>(part)]->transform();
    // Stays -1 if no child is visible and ends at -2 if several are, so neither case can pass for
    // a real stage.
    int shown = -1;
    for (int k = 0; k < p.childCount(); ++k)
        if (p.GetChild(k)->gameObject()->activeSelf()) shown = shown == -1 ? k : -2;
    return shown;
}

class BuriedTest : public test::SellingLevel {
  protected:
    // The links the planet's builder sets on what it buries.
    DigObjects* Wired(DigObjects* object) {
        object->level = level;
        return object;
    }
    CashObject* Wired(CashObject* object) {
        object->level = level;
        // The level is also the payee, so the bills' pay can be read back through Cash().
        object->payee = level;
        object->pool = cash;
        return object;
    }
};

TEST_F(BuriedTest, ADigObjectAtPowerTwoCracksOnScheduleAndBreaksAPartIn1point5s) {
    DigObjects* object = Wired(BuildDigObject(Spot("DigObject", Vec3(0.0f))));
    level->DiggerPower = 2.0f;
    app.StepFrames(1);
    level->DiggerPower = 2.0f;  // the level's first frame applied the formula
    const int freedBefore = level->CollectedOres;
    object->Activate();
    // Stage 0 shows from the start; the others stay at -1 until seen, so a skipped stage fails the
    // timing checks below.
    int firstFrame[4] = {0, -1, -1, -1};
    int breakFrame = -1;
    for (int f = 1; f <= 100 && breakFrame < 0; ++f) {
        app.StepFrames(1);
        // The break is tested first, so the stage is not read from part 0 once it has broken.
        if (object->brokenParts() == 1) {
            breakFrame = f;
            break;
        }
        const int s = ShownStage(*object, 0);
        ASSERT_GE(s, 0) << "frame " << f;
        if (firstFrame[s] < 0) firstFrame[s] = f;
    }
    // 0.375 s, 0.75 s, 1.125 s and 1.5 s at 60 frames a second.
    EXPECT_NEAR(firstFrame[1], 23, 1);
    // 0.75 s is exactly 45 frames, but 1.125 s is 67.5, so a tolerance of one frame absorbs the
    // rounding.
    EXPECT_NEAR(firstFrame[2], 45, 1);
    EXPECT_NEAR(firstFrame[3], 68, 1);
    EXPECT_NEAR(breakFrame, 90, 1);
    EXPECT_FALSE(object->Parts[0]->activeSelf());
    EXPECT_EQ(level->CollectedOres, freedBefore + 1);  // one piece freed above it
    app.StepFrames(1);
    EXPECT_EQ(ShownStage(*object, 1), 0);  // the next part starts whole
}

TEST_F(BuriedTest, AllPartsBrokenLeavesNoColliderAndNoMoreWork) {
    DigObjects* object = Wired(BuildDigObject(Spot("DigObject", Vec3(0.0f))));
    // Short enough for all three parts to break within the one second stepped below.
    object->DigTime = 0.1f;
    app.StepFrames(1);
    object->Activate();
    app.StepFrames(60);
    EXPECT_EQ(object->brokenParts(), 3);
    EXPECT_FALSE(object->Active);
    EXPECT_EQ(object->GetComponent<Collider>(), nullptr);
}

TEST_F(BuriedTest, ABombsTwoBlastStepsAdvanceTwoStagesAndAPartAtStageThreeBreaksOnTheNext) {
    DigObjects* object = Wired(BuildDigObject(Spot("DigObject", Vec3(0.0f))));
    app.StepFrames(1);
    const int freedBefore = level->CollectedOres;
    // Each call moves the current part on by one stage without any frame passing. From stage 3 the
    // fourth call breaks it, and the crack stage starts again at 0 for the next part.
    object->RemovePart();
    object->RemovePart();
    EXPECT_EQ(object->crackStage(), 2);
    EXPECT_EQ(ShownStage(*object, 0), 2);
    object->RemovePart();
    EXPECT_EQ(ShownStage(*object, 0), 3);
    EXPECT_EQ(object->brokenParts(), 0);
    object->RemovePart();
    EXPECT_EQ(object->brokenParts(), 1);
    EXPECT_EQ(object->crackStage(), 0);
    EXPECT_FALSE(object->Parts[0]->activeSelf());
    EXPECT_EQ(level->CollectedOres, freedBefore + 1);
    // Blasting the rest apart removes the whole object.
    Ref<GameObject> go(object->gameObject());
    // Two parts are left and each takes four steps, 0 to 1, 2, 3 and broken, so eight calls finish
    // the object.
    for (int k = 0; k < 8; ++k) object->RemovePart();
    EXPECT_EQ(level->CollectedOres, freedBefore + 3);
    app.StepFrames(1);
    // The Ref turns false when its object is destroyed, so it can be asked where the raw pointer
    // can no longer be used.
    EXPECT_FALSE(go);
}

TEST_F(BuriedTest, RestoringPartOneAtCrackTwoHidesPartZeroAndShowsTheCrack) {
    DigObjects* object = Wired(BuildDigObject(Spot("DigObject", Vec3(0.0f))));
    // The state is the current part and its crack: parts before it count as broken and are hidden.
    object->SetState({1, 2});
    EXPECT_FALSE(object->Parts[0]->activeSelf());
    EXPECT_TRUE(object->Parts[1]->activeSelf());
    EXPECT_EQ(ShownStage(*object, 1), 2);
    EXPECT_EQ(object->GetState().Part, 1);
    EXPECT_EQ(object->GetState().Crack, 2);
    EXPECT_NE(object->GetComponent<Collider>(), nullptr);
    // Part 3 is one past the last index, which means that everything is broken.
    object->SetState({3, 0});
    app.StepFrames(1);
    EXPECT_EQ(object->GetComponent<Collider>(), nullptr);
}

TEST_F(BuriedTest, ACashObjectPaysOneCashPerBillEachAtProgressPointEight) {
    CashObject* object = Wired(BuildCashObject(Spot("CashObject", Vec3(0.0f)), true));
    object->DigTime = 0.2f;
    object->CashValue = 5;
    app.StepFrames(1);
    object->Activate();
    int frames = 0;
    // The cap of 200 frames turns an object that never finishes into a failed assertion instead of
    // an endless loop.
    while (!object->isCollected() && frames < 200) {
        app.StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(object->isCollected());
    EXPECT_NEAR(frames, 36, 3);  // three parts of 0.2 s
    EXPECT_EQ(object->billsInFlight(), 5);
    // Breaking the last part only launches the bills; the cash comes as each one reaches its pay
    // point.
    EXPECT_EQ(Cash(), 0);
    // The first bill takes off at once, one more each frame after: each pays at 0.8 s.
    app.StepFrames(47);
    EXPECT_EQ(Cash(), 0);
    // 0.8 s is 48 frames: nothing is paid after 47, and the first bill has paid by 49. The fifth
    // starts four frames later and pays near frame 52, well within the ten frames stepped next.
    app.StepFrames(2);
    EXPECT_GE(Cash(), 1);
    app.StepFrames(10);
    EXPECT_EQ(Cash(), 5);
    EXPECT_EQ(object->billsInFlight(), 0);
    // Bills that have paid go back to the pool, one for each of the five.
    EXPECT_EQ(cash->IdleCount(), 5);
    app.StepFrames(2);
    EXPECT_EQ(object->GetComponent<Collider>(), nullptr);
    EXPECT_EQ(Cash(), 5);
}

TEST_F(BuriedTest, ARestoredBrokenCashObjectIsDoneWithoutPayingAgain) {
    CashObject* object = Wired(BuildCashObject(Spot("CashObject", Vec3(0.0f)), false));
    object->SetState(3);
    object->Activate();
    // Five seconds is far longer than digging and bill flight took above, so a second payment
    // would show.
    app.StepFrames(300);
    EXPECT_EQ(Cash(), 0);
    // A restored object is finished but not collected: that flag belongs to digging it out in this
    // session.
    EXPECT_FALSE(object->isCollected());
    EXPECT_EQ(object->GetComponent<Collider>(), nullptr);
    for (const auto& part : object->Parts) EXPECT_FALSE(part->activeSelf());
}

TEST_F(BuriedTest, CashBillsAreReusedOldestFirst) {
    Transform* a = cash->GetFromPool(nullptr);
    Transform* b = cash->GetFromPool(nullptr);
    ASSERT_NE(a, b);
    cash->AddToPool(a->gameObject());
    cash->AddToPool(b->gameObject());
    cash->AddToPool(b->gameObject());  // handed back twice: kept once
    EXPECT_EQ(cash->IdleCount(), 2);
    GameObject* parent = GameObject::Create("User");
    // The bill handed back first comes out first, now under the new parent and active again.
    EXPECT_EQ(cash->GetFromPool(&parent->transform()), a);
    EXPECT_EQ(a->parent(), &parent->transform());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(cash->GetFromPool(&parent->transform()), b);
    EXPECT_EQ(cash->IdleCount(), 0);
}

// ------------------------------------------------------------------ fossils

class FossilTest : public test::SellingLevel {
  protected:
    Fossil* Wired(Fossil* fossil) {
        fossil->level = level;
        return fossil;
    }
    GameObject* Marker(Vec3 at) {
        GameObject* m = GameObject::Create("VerCol");
        m->tag = "VerCol";
        // The box is 0.2 high, so a marker centred at 0.6 covers heights 0.5 to 0.7 above a fossil
        // at 0.
        m->AddComponent<BoxCollider>(Vec3(0.4f, 0.2f, 0.4f));
        m->transform().SetPosition(at);
        return m;
    }
    GameObject* Player(Vec3 at) {
        GameObject* p = GameObject::Create("PlayerDecoy");
        p->tag = "Player";
        p->AddComponent<CapsuleCollider>(0.3f, 1.0f, 1, Vec3(0.0f, 0.5f, 0.0f));
        auto* rb = p->AddComponent<Rigidbody>();
        // A kinematic body is not moved by gravity or contacts, so the player stays at the height
        // the test gives it.
        rb->SetIsKinematic(true);
        p->transform().SetPosition(at);
        return p;
    }
};

TEST_F(FossilTest, FoundOnlyAfterTheLastMarkerOverItIsDugAndItsTextUpdated) {
    prefs::FossilKey(3).Set("0100");
    Fossil* fossil = Wired(BuildFossil(Spot("Fossil", Vec3(0.0f, 0.0f, 0.0f)), 3, 2));
    Ref<GameObject> go(fossil->gameObject());
    GameObject* m1 = Marker(Vec3(0.2f, 0.6f, 0.2f));
    GameObject* m2 = Marker(Vec3(-0.2f, 0.6f, -0.2f));
    Player(Vec3(0.0f, 0.3f, 0.0f));
    // The player is in place for half a second while both markers remain, so touch alone must not
    // count as a find.
    app.StepFrames(30);
    EXPECT_TRUE(go);
    Destroy(m1);
    app.StepFrames(30);
    EXPECT_TRUE(go) << "a marker still lies over it";
    EXPECT_EQ(prefs::FossilKey(3).Get(), "0100");
    Destroy(m2);
    app.StepFrames(4);
    EXPECT_FALSE(go);
    // Each digit stands for a part, counted from 0: finding part 2 turns 0100 into 0110 and keeps
    // part 1.
    EXPECT_EQ(prefs::FossilKey(3).Get(), "0110");
    EXPECT_EQ(prefs::kLastFossil.Get(), 4);
}

TEST_F(FossilTest, UncoveredButUntouchedStaysAndAPartFoundBeforeIsGoneOnLoad) {
    prefs::FossilKey(5).Set("0100");
    // No player is placed here, so the stored digits decide: part 0 reads 0 and stays, part 1
    // reads 1 and is removed.
    Ref<GameObject> untouched(
        Wired(BuildFossil(Spot("Fossil", Vec3(10.0f, 0.0f, 0.0f)), 5, 0))->gameObject());
    Ref<GameObject> foundBefore(
        Wired(BuildFossil(Spot("Fossil", Vec3(-10.0f, 0.0f, 0.0f)), 5, 1))->gameObject());
    app.StepFrames(30);
    EXPECT_TRUE(untouched);
    EXPECT_FALSE(foundBefore);
    EXPECT_EQ(prefs::FossilKey(5).Get(), "0100");
}

TEST_F(FossilTest, ADamagedFossilTextIsPaddedWhenAPartIsFound) {
    prefs::FossilKey(1).Set("1");
    Ref<GameObject> go(Wired(BuildFossil(Spot("Fossil", Vec3(0.0f)), 1, 2))->gameObject());
    Player(Vec3(0.0f, 0.3f, 0.0f));
    app.StepFrames(5);
    EXPECT_FALSE(go);
    // The single digit is filled up with zeros to 1000 before part 2 is marked, which gives 1010.
    EXPECT_EQ(prefs::FossilKey(1).Get(), "1010");
}

TEST(FossilNumbering, EveryFossilOfThePlanetsGetsAllThreeParts) {
    EXPECT_EQ(FirstFossilPart(1), 0);
    int previous = 0;
    // The loop runs one past the last planet because a planet's own parts show as the rise to the
    // next planet's first number. The last value is therefore the total, which must divide by
    // three.
    for (int planet = 2; planet <= kMaxLevel + 1; ++planet) {
        EXPECT_GT(FirstFossilPart(planet), previous) << "planet " << planet - 1 << " has fossils";
        previous = FirstFossilPart(planet);
    }
    // The parts of all planets together make whole fossils.
    EXPECT_EQ(FirstFossilPart(kMaxLevel + 1) % 3, 0);
}

}  // namespace
}  // namespace siphon
