/*
 * Tests the carried stack by itself, on a small anchor object with a trigger sphere, instead of in
 * a full planet scene. Pieces enter either through SpawnInStack, which puts them in place at once,
 * or by lying landed within the sphere while frames are stepped. Capacity, pickup radius and
 * digging power are the shared state that the timed powers change and later give back, so most
 * checks read them before, during and after a power.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ore/Stacker.h"
#include "tests/game/selling_test_helpers.h"

namespace siphon {
namespace {

class StackTest : public test::SellingLevel {
  protected:
    StackTest() {
        World::BuildScope scope;
        anchor = GameObject::Create("StackAnchor");
        // The sphere starts at the normal pickup radius; the magnet and the black hole mode widen
        // it, and the tests expect this same value again afterwards.
        anchor->AddComponent<SphereCollider>(Stacker::kPickupRadius)->SetIsTrigger(true);
        stack = anchor->AddComponent<Stacker>();
        level->stacker = stack;
        stack->level = level;
        stack->pool = pool;
        GameObject* centre = GameObject::Create("BlackHoleCenter");
        centre->transform().SetPosition(Vec3(6.0f, 1.0f, 0.0f));
        stack->blackHoleCenter = centre;
        app.StepFrames(1);  // the level's first frame sets the formula capacity
    }
    /// The timer image under a panel that the stack shows and hides.
    Image* Timer(const char* name) {
        // The panel starts hidden, so a later shown state must come from the stack. The image is
        // its child because PanelShown looks at the parent of the image.
        GameObject* panel = GameObject::Create(name);
        panel->SetActive(false);
        return GameObject::Create("Fill", &panel->transform())->AddComponent<Image>();
    }
    static bool PanelShown(const Image* timer) {
        return timer->gameObject()->transform().parent()->gameObject()->activeSelf();
    }

    GameObject* anchor = nullptr;
    Stacker* stack = nullptr;
};

TEST_F(StackTest, SlotsFillTwoByTwoLayersAndRestoresUseTheWiderSquare) {
    struct Case {
        int k;
        Vec3 pickup;
    };
    // Four pieces make a layer: k / 4 gives the height in steps of 0.18 and k % 4 the place in the
    // square. Slot 9 is layer 2, place 1, so x is 0.19, y is 2 * 0.18 = 0.36 and z is 0.
    for (Case c :
         {Case{0, {-0.19f, 0, 0}}, Case{1, {0.19f, 0, 0}}, Case{2, {-0.19f, 0, -0.38f}},
          Case{3, {0.19f, 0, -0.38f}}, Case{4, {-0.19f, 0.18f, 0}}, Case{9, {0.19f, 0.36f, 0}}}) {
        Vec3 s = Stacker::PickupSlot(c.k);
        EXPECT_NEAR(glm::distance(s, c.pickup), 0.0f, 1e-6f) << "slot " << c.k;
    }
    // Restored pieces use the same counting with other spacing: slot 2 is the second row at z
    // -0.55, and slot 5 is layer 1, place 1, so y is 0.18.
    EXPECT_NEAR(glm::distance(Stacker::RestoreSlot(2), Vec3(-0.18f, 0.0f, -0.55f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(Stacker::RestoreSlot(5), Vec3(0.18f, 0.18f, 0.0f)), 0.0f, 1e-6f);
}

TEST_F(StackTest, AFullStackRefusesAndAfterRemovingOneTakesThePieceIntoSlotNine) {
    stack->MaxCount = 10;
    for (int k = 0; k < 10; ++k) stack->SpawnInStack(1);
    ASSERT_EQ(stack->count(), 10);
    // A landed piece in reach of the real pickup sphere.
    Ore* piece = LandedPiece(3, Vec3(0.5f, 0.2f, 0.0f));
    // Without gravity the piece stays where it was put, within reach of the sphere, so a refusal
    // can't be explained by it having fallen away.
    piece->GetComponent<Rigidbody>()->SetUseGravity(false);
    app.StepFrames(10);
    EXPECT_FALSE(piece->isStacked);
    EXPECT_EQ(stack->count(), 10);

    // This brings the count from 10 to 9, so the waiting piece goes into the slot with index 9.
    stack->RemoveObj(1);
    for (int f = 0; f < 10 && !piece->isStacked; ++f) app.StepFrames(1);
    ASSERT_TRUE(piece->isStacked);
    // The parent and the count change as soon as the piece is taken, while its local position is
    // right only after the flight.
    EXPECT_EQ(piece->transform().parent(), &anchor->transform());
    EXPECT_EQ(stack->count(), 10);
    app.StepFrames(130);  // no flight outlasts 2 s
    EXPECT_NEAR(glm::distance(piece->transform().localPosition(), Vec3(0.19f, 0.36f, 0.0f)), 0.0f,
                1e-5f);
}

TEST_F(StackTest, CounterAndBarShowTheFillAndTheFullSignsFollowTheCount) {
    // The fixture leaves these display fields unset; a test that reads the display has to supply
    // them.
    stack->StackValueText = GameObject::Create("Count")->AddComponent<Text>();
    stack->StackFillBar = GameObject::Create("Bar")->AddComponent<Image>();
    stack->StackFullUI1 = GameObject::Create("Full1");
    stack->StackFullUI2 = GameObject::Create("Full2");
    stack->MaxCount = 100;
    for (int k = 0; k < 7; ++k) stack->SpawnInStack(2);
    stack->UpdateUI();
    EXPECT_EQ(stack->StackValueText->text, "7/100");
    EXPECT_FLOAT_EQ(stack->StackFillBar->fillAmount, 0.07f);
    // The test never hid this sign itself, so UpdateUI must have switched it off: 7 is below 100.
    EXPECT_FALSE(stack->StackFullUI1->activeSelf());

    stack->MaxCount = 7;
    stack->UpdateUI();
    EXPECT_TRUE(stack->StackFullUI1->activeSelf());
    EXPECT_TRUE(stack->StackFullUI2->activeSelf());
    // No UpdateUI call follows, because RemoveObj refreshes the counter and the signs itself.
    stack->RemoveObj(1);
    EXPECT_EQ(stack->StackValueText->text, "6/7");
    EXPECT_FALSE(stack->StackFullUI1->activeSelf());
    EXPECT_FALSE(stack->StackFullUI2->activeSelf());
    // Taking more than it counts leaves it at zero, not below.
    stack->RemoveObj(50);
    EXPECT_EQ(stack->count(), 0);
    EXPECT_TRUE(stack->isEmpty());
}

TEST_F(StackTest, SaveListsCarriedCostsInChildOrderAndRestoresIntoTheWideSlots) {
    for (int cost : {4, 1, 13, 2}) stack->SpawnInStack(cost);
    stack->SpawnInStack(0);  // no such value: logged, nothing counted
    EXPECT_EQ(stack->count(), 4);
    EXPECT_EQ(stack->Save(), (std::vector<int>{4, 1, 13, 2}));
    // Child 2 is the piece of cost 13. No frame has been stepped, so a spawned piece is in its
    // slot at once, without a flight.
    Transform* third = anchor->transform().GetChild(2);
    EXPECT_NEAR(glm::distance(third->localPosition(), Stacker::RestoreSlot(2)), 0.0f, 1e-6f);
    EXPECT_TRUE(third->gameObject()->GetComponent<Ore>()->isStacked);
}

TEST_F(StackTest, GrantingTheMagnetAgainRestartsItsFullTime) {
    Image* timer = Timer("MagnetPanel");
    stack->MagPowerTimer = timer;
    stack->MagnetPower();
    EXPECT_FLOAT_EQ(stack->pickupRadius(), Stacker::kWideRadius);
    EXPECT_TRUE(PanelShown(timer));
    // Six of ten seconds are gone, which leaves the bar at 1 - 6 / 10 = 0.4.
    app.StepFrames(test::FramesOf(6.0f));
    EXPECT_NEAR(timer->fillAmount, 0.4f, 0.03f);

    stack->MagnetPower();
    EXPECT_NEAR(timer->fillAmount, 1.0f, 0.01f);
    // This is 15 s after the first grant but 9 s after the second. If the first run's end still
    // counted, the radius would have shrunk 5 s ago.
    app.StepFrames(test::FramesOf(9.0f));
    EXPECT_FLOAT_EQ(stack->pickupRadius(), Stacker::kWideRadius);
    EXPECT_TRUE(PanelShown(timer));
    // Now 10.2 s have passed since the second grant, so the magnet is over.
    app.StepFrames(test::FramesOf(1.2f));
    EXPECT_FLOAT_EQ(stack->pickupRadius(), Stacker::kPickupRadius);
    EXPECT_FALSE(PanelShown(timer));
}

TEST_F(StackTest, AStackBoostEndingOverCapacityKeepsThePiecesAndRefusesPickups) {
    const int capacity = stack->MaxCount;
    ASSERT_GT(capacity, 0);
    stack->StackFullUI1 = GameObject::Create("Full1");
    stack->StackFullUI2 = GameObject::Create("Full2");
    // Both signs are hidden by hand so that finding them active later proves the end of the boost
    // showed them.
    stack->StackFullUI1->SetActive(false);
    stack->StackFullUI2->SetActive(false);
    stack->StackPower();
    EXPECT_EQ(stack->MaxCount, Stacker::kUnlimited);
    for (int k = 0; k < capacity + 50; ++k) stack->SpawnInStack(1);
    // An upgrade bought meanwhile leaves the open capacity alone.
    stack->SetMaxCount(capacity + 10);
    EXPECT_EQ(stack->MaxCount, Stacker::kUnlimited);

    app.StepFrames(test::FramesOf(10.1f));
    // MaxCount is back at the capacity read at the start, not at the capacity + 10 passed in
    // during the boost. The 50 surplus pieces stay both in the count and as children.
    EXPECT_EQ(stack->MaxCount, capacity);
    EXPECT_EQ(stack->count(), capacity + 50);
    EXPECT_EQ(anchor->transform().childCount(), capacity + 50);
    EXPECT_TRUE(stack->StackFullUI1->activeSelf());
    EXPECT_TRUE(stack->StackFullUI2->activeSelf());
    Ore* piece = LandedPiece(2, Vec3(0.3f, 0.2f, 0.0f));
    piece->GetComponent<Rigidbody>()->SetUseGravity(false);
    app.StepFrames(5);
    EXPECT_FALSE(piece->isStacked);
}

TEST_F(StackTest, ResetPowersEndsMagnetAndStackBoostButNotTheSuckerBoost) {
    // Read before the boost, since SuckPower multiplies the level's value in place.
    const float power = level->DiggerPower;
    stack->MagnetPower();
    stack->StackPower();
    stack->SuckPower();
    EXPECT_FLOAT_EQ(level->DiggerPower, Stacker::kVacuumBoost * power);
    app.StepFrames(3);
    stack->ResetPowers();
    EXPECT_FLOAT_EQ(stack->pickupRadius(), Stacker::kPickupRadius);
    EXPECT_NE(stack->MaxCount, Stacker::kUnlimited);
    // ResetPowers leaves this factor on; it goes away only when the suck power's own ten seconds
    // have run out, as the last check shows.
    EXPECT_FLOAT_EQ(level->DiggerPower, Stacker::kVacuumBoost * power);
    app.StepFrames(test::FramesOf(10.1f));
    EXPECT_FLOAT_EQ(level->DiggerPower, power);
}

TEST_F(StackTest, BlackHoleOnSendsAllTwelvePiecesIntoTheCentreEachPayingItsCost) {
    auto* hole = GameObject::Create("BlackHoleManager")->AddComponent<test::CountingBlackHole>();
    level->blackHoleManager = hole;
    std::vector<int> costs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int c : costs) stack->SpawnInStack(c);
    ASSERT_EQ(stack->count(), 12);

    // The pieces change parent and leave the count within this call. What they pay is read only
    // after the flights have had time to finish: 12 pieces worth 1 + 2 + ... + 12 = 78.
    stack->BlackHoleOn();
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(anchor->transform().childCount(), 0);
    EXPECT_EQ(stack->blackHoleCenter->transform().childCount(), 12);
    EXPECT_EQ(stack->MaxCount, Stacker::kUnlimited);
    EXPECT_FLOAT_EQ(stack->pickupRadius(), Stacker::kWideRadius);
    app.StepFrames(test::FramesOf(0.6f));  // a swallow takes at most half a second
    EXPECT_EQ(hole->pieces, 12);
    EXPECT_EQ(hole->paid, std::accumulate(costs.begin(), costs.end(), 0));

    // While the mode runs a touching piece is swallowed, not stacked.
    Ore* piece = LandedPiece(5, Vec3(0.4f, 0.2f, 0.0f));
    piece->GetComponent<Rigidbody>()->SetUseGravity(false);
    // Three frames are enough for the touch but leave the piece still under the centre, which the
    // closing step below relies on.
    app.StepFrames(3);
    EXPECT_EQ(piece->transform().parent(), &stack->blackHoleCenter->transform());
    EXPECT_EQ(stack->count(), 0);
    // Closing the hole drops what it still holds, landed, and restores the stack.
    stack->BlackHoleOff();
    EXPECT_EQ(piece->transform().parent(), &ores->transform());
    EXPECT_TRUE(piece->landed());
    EXPECT_FALSE(piece->isStacked);
    EXPECT_NE(stack->MaxCount, Stacker::kUnlimited);
    EXPECT_FLOAT_EQ(stack->pickupRadius(), Stacker::kPickupRadius);
}

}  // namespace
}  // namespace siphon
