/*
 * Builds the player rig with default tuning and checks its interchangeable models: which ones
 * show, and how a change of vacuum reaches the digger. The fixture adds physics before it builds
 * the rig, then runs two frames, so the tests see a rig that has already started.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/models/PlayerRig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Animation.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/Digger.h"

namespace siphon {
namespace {

class PlayerRigTest : public ::testing::Test {
  protected:
    PlayerRigTest() {
        app.AddService(std::make_unique<PhysicsWorld>());
        PlayerRigPlacement place;
        place.spawn = Vec3(0.0f, 30.0f, 0.0f);
        rig = BuildPlayerRig(PlayerTuning(), place);
        app.StepFrames(2);
    }
    Application app;
    PlayerRig rig;
};

TEST_F(PlayerRigTest, OneModelOfEachKindShowsAndEveryShopSlotHasOne) {
    for (const auto* sets :
         {&rig.player->SkinSets, &rig.player->GunSets, &rig.player->VehicleSets}) {
        EXPECT_GE(sets->size(), 4u);
        EXPECT_LE(sets->size(), 11u);  // the shop's owned flags hold eleven items per kind
        int shown = 0;
        // activeSelf reads the model's own flag, so a hidden parent would not change the count.
        for (const Ref<GameObject>& model : *sets) shown += model->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(PlayerRigTest, EveryVacuumHandsItsNozzlePulseToTheDigger) {
    for (int i = 0; i < static_cast<int>(rig.player->GunSets.size()); ++i) {
        // The digger is read only after the change, and the pulse must sit on the chosen vacuum's
        // own object. A reference left over from the previous vacuum would fail.
        rig.player->ChangeGun(i);
        Animation* pulse = rig.digger->blowerAnim.Get();
        ASSERT_NE(pulse, nullptr) << "vacuum " << i << " would never start the suction";
        EXPECT_EQ(pulse->gameObject(), rig.player->GunSets[i].Get());
        const AnimationClip* blow = pulse->GetClip("Blow");
        ASSERT_NE(blow, nullptr) << i;
        EXPECT_TRUE(blow->loop) << i;
        Transform* nozzle = pulse->transform().Find("Nozzle");
        ASSERT_NE(nozzle, nullptr) << i;
        // Sampling the clip directly poses the nozzle without running frames. The second sample,
        // at time 0, must bring the scale back to 1, so the swell starts from the normal size.
        blow->sample(*pulse->gameObject(), 0.5f * blow->length);  // the swell's peak
        EXPECT_GT(nozzle->localScale().x, 1.05f) << i;
        blow->sample(*pulse->gameObject(), 0.0f);
        EXPECT_FLOAT_EQ(nozzle->localScale().x, 1.0f) << i;
    }
}

}  // namespace
}  // namespace siphon
