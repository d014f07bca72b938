/*
 * Follows money from a sold piece to the player's cash: a Gears conveyor queues units, turns them
 * into bills, piles them up and pays its payee when a pickup collects them. ConveyorTest drives
 * Gears directly, while StationTest puts a DropPoint and a Stacker in front of it. Each bill holds
 * PerBloackCash units except the last, so a bill count and lastCost describe a whole pile. Spawn
 * only queues, so tests step frames before looking at bills, and the pile must come to rest before
 * a pickup can take off.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/ore/Stacker.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "tests/game/selling_test_helpers.h"

namespace siphon {
namespace {

// Holds one Gears wired to the level as payee and to the shared cash pool. Tests that build
// another Gears point level->gears at it, and those that also reassign the gears member make the
// helpers below act on the new one.
class ConveyorTest : public test::SellingLevel {
  protected:
    ConveyorTest() {
        World::BuildScope scope;
        GameObject* go = GameObject::Create("Gears");
        go->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
        gears = go->AddComponent<Gears>();
        level->gears = gears;
        gears->payee = level;
        gears->pool = cash;
        // The decoy stands well away from the conveyor at x = 10, so it starts no pickup by
        // itself; its tagged collider exists to be passed to OnTriggerEnter.
        GameObject* player = GameObject::Create("PlayerDecoy");
        player->tag = "Player";
        playerCollider = player->AddComponent<SphereCollider>(0.3f);
        player->transform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
        app.StepFrames(1);
    }
    /// Steps until the conveyor has nothing left to do (or `limit` frames).
    int RunUntilIdle(int limit = 2000) {
        // Bills at rest count as idle, so this returns once a pile has settled and has to be
        // called again after Pickup. It waits for queued units, for bills still gliding
        // (onConveyor above resting) and for a running collection. Reaching the limit is not a
        // failure here; the caller's later checks have to catch it.
        int frames = 0;
        while ((gears->queued() > 0 || gears->onConveyor() > gears->resting() ||
                gears->collecting()) &&
               frames < limit) {
            app.StepFrames(1);
            ++frames;
        }
        return frames;
    }
    // Calls the trigger handler directly, so no physics overlap is needed and the pickup begins at
    // a known frame.
    void Pickup() { gears->OnTriggerEnter(playerCollider); }

    Gears* gears = nullptr;
    Collider* playerCollider = nullptr;
};

TEST_F(ConveyorTest, PileSlotsLayNineToALayerAndStartANewColumnAfter585) {
    struct Case {
        int k;
        Vec3 slot;
    };
    // A layer is three by three: bill 2 ends the first row and bill 8 the third, and bill 9 starts
    // again one layer higher at 0.21. A column holds 65 layers, 65 * 9 = 585, so bill 585 is back
    // at height 0 with z moved to -1.8.
    for (Case c : {Case{0, {-0.32f, 0, 0}}, Case{2, {0.96f, 0, 0}}, Case{8, {0.96f, 0, -0.84f}},
                   Case{9, {-0.32f, 0.21f, 0}}, Case{585, {-0.32f, 0, -1.8f}}}) {
        EXPECT_NEAR(glm::distance(Gears::PileSlot(c.k), c.slot), 0.0f, 1e-5f) << "bill " << c.k;
    }
}

// Seven units at five a bill give one full bill and one of 2, which is why lastCost is 2. Cash
// stays at 0 until the pickup, which then pays 5 + 2.
TEST_F(ConveyorTest, OnePieceOfSevenMakesTwoBillsAndACompletePickupPaysSeven) {
    gears->Spawn(7);
    app.StepFrames(1);
    EXPECT_EQ(gears->onConveyor(), 2);
    EXPECT_EQ(gears->lastCost(), 2);
    EXPECT_EQ(gears->GetCashData().objects, 2);
    RunUntilIdle();
    EXPECT_EQ(gears->resting(), 2);
    EXPECT_EQ(Cash(), 0);
    Pickup();
    RunUntilIdle();
    EXPECT_EQ(Cash(), 7);
    EXPECT_EQ(gears->onConveyor(), 0);
    EXPECT_EQ(gears->flying(), 0);
    EXPECT_EQ(cash->IdleCount(), 2);  // both bills went back to the pool
}

TEST_F(ConveyorTest, APickupPaysExactlyTheUnitsSoldWhateverTheirSplitIntoBills) {
    struct Case {
        std::vector<int> sales;
        int perBill;
    };
    // The cases cover a single part bill (1), one exactly full (5), one unit over (6), several
    // sales adding up to full bills (40), a remainder at another bill size (43 = 6 * 7 + 1) and
    // one unit per bill (250).
    for (const Case& c : {Case{{1}, 5}, Case{{5}, 5}, Case{{6}, 5}, Case{{13, 13, 13, 1}, 5},
                          Case{{98}, 5}, Case{{40, 3}, 7}, Case{{250}, 1}}) {
        GameObject* go = GameObject::Create("Conveyor");
        gears = go->AddComponent<Gears>();
        gears->PerBloackCash = c.perBill;
        level->gears = gears;
        gears->payee = level;
        gears->pool = cash;
        app.StepFrames(1);
        // The level's cash carries over from case to case, so each case measures only its own
        // gain.
        const int before = Cash();
        for (int s : c.sales) gears->Spawn(s);
        RunUntilIdle();
        Pickup();
        RunUntilIdle();
        EXPECT_EQ(Cash() - before, std::accumulate(c.sales.begin(), c.sales.end(), 0))
            << c.sales.size() << " sales at " << c.perBill << " a bill";
        EXPECT_EQ(gears->onConveyor() + gears->flying(), 0);
        Destroy(go);
    }
}

TEST_F(ConveyorTest, SalesDuringAPickupAreStillPaidInFull) {
    gears->Spawn(23);
    RunUntilIdle();
    Pickup();
    app.StepFrames(3);  // the bills are in the air
    gears->Spawn(9);    // and more is sold meanwhile
    RunUntilIdle();
    // The later 9 units may be left as a resting pile when the first collection ends; a second
    // pickup then fetches them. Either way the total must be 23 + 9 = 32.
    if (gears->resting() > 0) {
        Pickup();
        RunUntilIdle();
    }
    EXPECT_EQ(Cash(), 32);
}

TEST_F(ConveyorTest, FortyUnitsTakeThreeFramesOfBillMaking) {
    gears->Spawn(40);
    app.StepFrames(1);
    // A frame takes at most 18 units from the queue: 40 - 18 = 22, 22 - 18 = 4, and the third
    // frame takes the rest. As 18 is no multiple of 5, ending with eight full bills means units
    // from different frames shared a bill.
    EXPECT_EQ(gears->queued(), 22);
    app.StepFrames(1);
    EXPECT_EQ(gears->queued(), 4);
    app.StepFrames(1);
    EXPECT_EQ(gears->queued(), 0);
    EXPECT_EQ(gears->onConveyor(), 8);
    EXPECT_EQ(gears->lastCost(), 5);
}

TEST_F(ConveyorTest, TakeOffWaitsUntilTheBillsStillArrivingRestThenTakesAllEight) {
    gears->Spawn(25);
    RunUntilIdle();
    ASSERT_EQ(gears->resting(), 5);
    // Fifteen units fit into one frame's work, so all three new bills are on the conveyor but
    // still moving when the pickup starts.
    gears->Spawn(15);
    app.StepFrames(1);
    ASSERT_EQ(gears->onConveyor(), 8);
    Pickup();
    int frames = 0;
    int restingBefore = gears->resting();
    while (gears->flying() == 0 && frames < 200) {
        // Read before each step, so after the loop it holds the resting count from just before
        // take-off. That it is still 5 shows that no bill left early.
        restingBefore = gears->resting();
        app.StepFrames(1);
        ++frames;
    }
    // Nothing left while three were still arriving; the frame the last one
    // landed, all eight left the pile together.
    EXPECT_GT(frames, 30);
    EXPECT_EQ(restingBefore, 5);
    EXPECT_EQ(gears->flying(), 8);
    EXPECT_EQ(gears->resting(), 0);
}

TEST_F(ConveyorTest, ASaveOfThirtyQueuedUnitsAndFourRestingBillsRestoresThirtyFour) {
    gears->Spawn(20);
    RunUntilIdle();
    ASSERT_EQ(gears->resting(), 4);
    gears->Spawn(30);
    const CashData saved = gears->GetCashData();  // before this frame makes any bill
    // Each queued unit is saved as one object, just like a bill: 30 + 4 = 34. A frame between
    // Spawn and the save would turn some of the units into bills and change the count.
    EXPECT_EQ(saved.objects, 34);
    EXPECT_EQ(saved.lastCost, 5);

    GameObject* other = GameObject::Create("Gears2");
    auto* restored = other->AddComponent<Gears>();
    restored->pool = cash;
    restored->LoadCashData(saved);
    app.StepFrames(1);  // its first frame keeps the restored last bill
    EXPECT_EQ(restored->resting(), 34);
    EXPECT_EQ(restored->lastCost(), 5);
    EXPECT_EQ(restored->queued(), 0);
    // Asserted because the loop below fetches children by index. Child order is pile order, so
    // bill 9 opens the second layer and bill 33 lies in the fourth.
    ASSERT_EQ(other->transform().childCount(), 34);
    for (int k : {0, 9, 33}) {
        Transform* bill = other->transform().GetChild(k);
        EXPECT_NEAR(glm::distance(bill->localPosition(), Gears::PileSlot(k)), 0.0f, 1e-5f);
    }
}

TEST_F(ConveyorTest, BillsStillMovingOrFlyingAreSavedAsRestingBills) {
    gears->Spawn(12);  // three bills, the last holding 2
    app.StepFrames(5);
    EXPECT_EQ(gears->GetCashData().objects, 3);  // still gliding onto the pile
    RunUntilIdle();
    Pickup();
    app.StepFrames(5);
    ASSERT_EQ(gears->flying(), 3);
    const CashData saved = gears->GetCashData();
    EXPECT_EQ(saved.objects, 3);
    EXPECT_EQ(saved.lastCost, 2);

    GameObject* other = GameObject::Create("Gears2");
    auto* restored = other->AddComponent<Gears>();
    // From here both conveyors pay the same level: the first still has its three bills in the air,
    // and the restored one holds a copy of them.
    level->gears = restored;
    restored->payee = level;
    restored->pool = cash;
    restored->LoadCashData(saved);
    restored->OnTriggerEnter(playerCollider);
    // RunUntilIdle watches the fixture's own gears, so the restored conveyor needs its own bounded
    // loop.
    for (int f = 0; f < 200 && restored->collecting(); ++f) app.StepFrames(1);
    EXPECT_EQ(Cash(), 12 + 12);  // the first conveyor paid its own bills too
}

TEST_F(ConveyorTest, DamagedSavesRestoreAPileThatStillPaysWhatItHolds) {
    struct Case {
        int objects;
        int lastCost;
        int resting;
        int pays;  ///< what a pickup of the pile and 3 more units pays
    };
    // A negative count restores an empty pile. The last bill's value is brought into 1 to 5: a
    // saved 0 pays 1, giving 5 + 1 + 3 = 9, and a saved 99 pays 5, giving 5 + 5 + 3 = 13.
    for (Case c : {Case{0, 0, 0, 3}, Case{-4, 2, 0, 3}, Case{2, 0, 2, 5 + 1 + 3},
                   Case{2, 99, 2, 5 + 5 + 3}}) {
        GameObject* go = GameObject::Create("Restored");
        auto* g = go->AddComponent<Gears>();
        level->gears = g;
        g->payee = level;
        g->pool = cash;
        g->LoadCashData(c.objects, c.lastCost);
        app.StepFrames(1);
        EXPECT_EQ(g->resting(), c.resting) << c.objects << "/" << c.lastCost;
        const int before = Cash();
        g->Spawn(3);
        // Gives the 3 new units time to become money on the pile before the pickup begins.
        for (int f = 0; f < 120; ++f) app.StepFrames(1);
        g->OnTriggerEnter(playerCollider);
        for (int f = 0; f < 300 && g->collecting(); ++f) app.StepFrames(1);
        EXPECT_EQ(Cash() - before, c.pays) << c.objects << "/" << c.lastCost;
        Destroy(go);
    }
}

TEST_F(ConveyorTest, WithTheBonusOnTenUnitsSoldQueueTwoMoreAndMakeTheMarker) {
    int markers = 0;
    // The callback runs for each marker made from the template, so the counter shows that exactly
    // one appeared.
    gears->BonusObj = Template("BonusMarker", [&markers](GameObject&) { ++markers; });
    gears->HasBonus = true;
    gears->Spawn(10);
    EXPECT_FLOAT_EQ(gears->bonus(), 2.0f);
    app.StepFrames(1);
    EXPECT_EQ(markers, 1);
    // The frame first takes the 10 sold units and only then queues the bonus. Had the 2 been
    // queued earlier, the same frame would have taken them too, since 12 is below its limit of 18.
    EXPECT_EQ(gears->queued(), 2);
    EXPECT_FLOAT_EQ(gears->bonus(), 0.0f);
    RunUntilIdle();
    Pickup();
    RunUntilIdle();
    EXPECT_EQ(Cash(), 12);
}

TEST_F(ConveyorTest, APileTooBigToLeaveAtOnceStillPaysExactlyWhatItHolds) {
    // 400 bills leave the pile nine a frame, so the first ones pay while most
    // still rest: those pay a full bill each, and the last one its own share.
    gears->LoadCashData(400, 3);
    app.StepFrames(1);
    const int start = Cash();
    Pickup();
    bool paidWhileResting = false;
    // Stops on the very frame the first payment arrives, so the resting count read next belongs to
    // that moment.
    for (int f = 0; f < 2000 && Cash() == start; ++f) app.StepFrames(1);
    ASSERT_GT(Cash(), start) << "the pickup never paid";
    paidWhileResting = gears->resting() > 0;
    EXPECT_TRUE(paidWhileResting) << "the case no longer pays while bills rest";
    // The last bill holds 3, so paying its share too early would leave a remainder here.
    EXPECT_EQ((Cash() - start) % gears->PerBloackCash, 0) << "early bills pay whole blocks";
    RunUntilIdle();
    // 399 full bills and one of 3 make 1998.
    EXPECT_EQ(Cash() - start, 399 * 5 + 3);
    EXPECT_EQ(gears->onConveyor() + gears->flying(), 0);
}

// ---------------------------------------------------------------- station

/// A worker as the station sees it: the node of its carried pieces and their count.
class FakeWorker : public Behaviour, public IWorkerStack {
  public:
    // Gives null while no node is set.
    Transform* StackAnchor() override { return node ? &node->transform() : nullptr; }
    // Only lowers the count; moving the pieces off the node is left to the station, so a test can
    // check the two against each other.
    void RemoveObj(int count) override { i -= count; }
    Ref<GameObject> node;
    int i = 0;
};

// Adds a sell zone feeding the inherited conveyor, a stack wired to the level and the piece pool,
// and a player body. The body starts at z = -20, far from the zone at z = 20, so nothing is sold
// until a test walks it in.
class StationTest : public ConveyorTest {
  protected:
    StationTest() {
        World::BuildScope scope;
        GameObject* stationGo = GameObject::Create("SellZone");
        stationGo->AddComponent<BoxCollider>(Vec3(2.0f, 2.0f, 2.0f))->SetIsTrigger(true);
        stationGo->transform().SetPosition(Vec3(0.0f, 1.0f, 20.0f));
        station = stationGo->AddComponent<DropPoint>();
        collect = GameObject::Create("CollectPoint", &stationGo->transform());
        collect->transform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
        station->CollectPoint = collect;
        station->conveyor = gears;

        GameObject* anchor = GameObject::Create("StackAnchor");
        stack = anchor->AddComponent<Stacker>();
        level->stacker = stack;
        stack->level = level;
        stack->pool = pool;
        station->Stacker = anchor;
        body = GameObject::Create("PlayerBody");
        body->tag = "Player";
        body->AddComponent<CapsuleCollider>(0.3f, 1.0f, 1, Vec3(0.0f, 0.5f, 0.0f));
        auto* rb = body->AddComponent<Rigidbody>();
        // Without gravity and kinematic, the body stays exactly where Walk puts it.
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
        body->transform().SetPosition(Vec3(0.0f, 0.0f, -20.0f));
        app.StepFrames(1);
    }
    // Moves the body at once; the zone reacts in the next physics step.
    void Walk(Vec3 to) { body->transform().SetPosition(to); }

    DropPoint* station = nullptr;
    GameObject* collect = nullptr;
    Stacker* stack = nullptr;
    GameObject* body = nullptr;
};

TEST_F(StationTest, TwoPiecesLeaveTheTopOfTheStackPerPhysicsStepAndPayTheConveyor) {
    std::vector<int> costs{3, 1, 4, 1, 5, 9, 2};
    stack->MaxCount = 100;
    for (int c : costs) stack->SpawnInStack(c);
    Transform& anchor = stack->transform();
    std::vector<Ref<GameObject>> pieces;
    // The pieces are noted before selling starts, because they change parent as they leave the
    // stack.
    for (Transform* t : anchor.children()) pieces.emplace_back(t->gameObject());

    Walk(Vec3(0.0f, 0.0f, 20.0f));
    const int start = stack->count();
    std::vector<int> left;
    // Seven pieces go 5, 3, 1, 0: the fourth step finds a single piece left, and the fifth runs
    // with the stack already empty.
    for (int step = 0; step < 5; ++step) {
        app.Step(0.02f);
        left.push_back(stack->count());
        EXPECT_EQ(anchor.childCount(), stack->count());
    }
    // Two per step, the topmost first.
    EXPECT_EQ(left.front(), start - 2);
    EXPECT_EQ(left[1], start - 4);
    EXPECT_EQ(left.back(), 0);
    EXPECT_EQ(pieces.back()->transform().parent(), &collect->transform());
    EXPECT_EQ(pieces[pieces.size() - 2]->transform().parent(), &collect->transform());
    // Time for the pieces to reach the collect point, pay in and return to their pool.
    app.StepFrames(130);
    EXPECT_EQ(gears->queued(), 0);
    const int units = std::accumulate(costs.begin(), costs.end(), 0);
    // All bills but the last are full, so the pile's value follows from its count: 25 units make
    // five bills, 4 * 5 + 5.
    EXPECT_EQ((gears->onConveyor() - 1) * gears->PerBloackCash + gears->lastCost(), units);
    int pooled = 0;
    // Idle pieces are counted by cost, so the sum over costs 1 to 13 must find all seven again.
    for (int c = 1; c <= 13; ++c) pooled += pool->IdleCount(c);
    EXPECT_EQ(pooled, static_cast<int>(costs.size()));
}

TEST_F(StationTest, TheFirstStepTakesTheTwoTopmostPiecesAndLeavesTheRestInPlace) {
    stack->MaxCount = 100;
    for (int c : {3, 1, 4, 1, 5, 9, 2}) stack->SpawnInStack(c);
    std::vector<Ref<GameObject>> pieces;
    for (Transform* t : stack->transform().children()) pieces.emplace_back(t->gameObject());
    ASSERT_EQ(pieces.size(), 7u);

    Walk(Vec3(0.0f, 0.0f, 20.0f));
    app.Step(0.02f);
    ASSERT_EQ(stack->count(), 5);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Transform* parent = pieces[k]->transform().parent();
        // With seven pieces the top two are indices 5 and 6, the ones costing 9 and 2.
        if (k >= 5)
            EXPECT_EQ(parent, &collect->transform()) << "piece " << k << " is among the top two";
        else
            EXPECT_EQ(parent, &stack->transform()) << "piece " << k << " stays on the stack";
    }
    // The rest of the stack has not moved.
    EXPECT_EQ(stack->transform().children().front()->gameObject(), pieces.front().Get());
    EXPECT_EQ(stack->transform().children().back()->gameObject(), pieces[4].Get());
}

TEST_F(StationTest, AWorkerInTheZoneIsUnloadedAtTheSamePace) {
    GameObject* workerGo = GameObject::Create("Worker");
    workerGo->tag = "Worker";
    workerGo->AddComponent<SphereCollider>(0.3f);
    workerGo->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* worker = workerGo->AddComponent<FakeWorker>();
    worker->node = GameObject::Create("WorkerStack", &workerGo->transform());
    for (int k = 0; k < 5; ++k) {
        // The children and the count are raised together, because the station takes from one and
        // reports to the other.
        LandedPiece(2, Vec3(0.0f))->transform().SetParent(&worker->node->transform(), false);
        ++worker->i;
    }
    workerGo->transform().SetPosition(Vec3(0.0f, 1.0f, 20.0f));
    app.Step(0.02f);  // enters, and stays for this step
    EXPECT_EQ(worker->node->transform().childCount(), 3);
    EXPECT_EQ(worker->i, 3);
    app.Step(0.02f);
    EXPECT_EQ(worker->i, 1);
    app.Step(0.02f);
    EXPECT_EQ(worker->node->transform().childCount(), 0);
    // The last step finds one piece, and the count ends at 0 rather than -1, so RemoveObj was told
    // what was really taken and not a fixed two.
    EXPECT_EQ(worker->i, 0);
    EXPECT_EQ(stack->count(), 0);  // the player's stack is not touched
}

}  // namespace
}  // namespace siphon
