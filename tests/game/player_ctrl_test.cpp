/*
 * Checks how a joystick drag becomes steering, speed and heading, how the visible root trails the
 * physics body, and how pets and models are swapped on the player. Tests press and drag with Down
 * and MoveTo, advance with Frame, and read the result from the player or its body. Physics moves
 * the body, and the player's root glides after it, so the two positions differ for a while.
 * PlayerModels adds sets of models, whose stored choices are applied on the first frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Animator.h"
#include "tests/engine/storage_temp_folder.h"
#include "tests/game/player_test_helpers.h"

namespace siphon {
namespace {

using test::PlayerTest;

TEST_F(PlayerTest, TinyJoystickPushSteersAtFullStrength) {
    Down({200, 150});
    MoveTo({200.0f, 150.6f});  // 1.2 canvas units of 120: a push of 0.01
    ASSERT_GT(joystick->Vertical(), 0.0f);
    ASSERT_LT(glm::length(joystick->Direction()), 0.05f);
    Frame();
    // Only the direction of the push counts: a push of 0.01 gives steering of length 1.
    EXPECT_NEAR(player->steering().z, 1.0f, 1e-4f);
    EXPECT_NEAR(player->steering().x, 0.0f, 1e-4f);
    for (int i = 0; i < 30; ++i) Frame();
    // Pushed forward in the body's frame, which is the world's while it never turns.
    EXPECT_GT(body->velocity().z, 1.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerTest, NoInputStopsPushingButKeepsMomentum) {
    Frame();
    // With no input nothing pushes and nothing brakes, so this speed has to last through all ten
    // frames.
    body->SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(player->steering(), Vec3(0.0f));
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-3f);
}

TEST_F(PlayerTest, VelocityIsClampedToTenOnTheNextStep) {
    // Only speeds above 10 are cut, by scaling the whole vector. The slanted case has length 12,
    // and 10/12 of (0, 9.6, -7.2) is (0, 8, -6); speeds of 9 and exactly 10 stay as they are.
    struct Case {
        Vec3 velocity;
        Vec3 after;
    } cases[] = {{{12, 0, 0}, {10, 0, 0}},
                 {{0, 9.6f, -7.2f}, {0, 8, -6}},  // 12 along a slant keeps its direction
                 {{9, 0, 0}, {9, 0, 0}},
                 {{0, 0, -10}, {0, 0, -10}}};
    Frame();
    for (const Case& c : cases) {
        body->SetVelocity(c.velocity);
        Frame();
        Frame();  // the second frame of each pair holds a physics step
        Vec3 v = body->velocity();
        EXPECT_NEAR(v.x, c.after.x, 1e-3f) << c.velocity.x << "," << c.velocity.y;
        EXPECT_NEAR(v.y, c.after.y, 1e-3f) << c.velocity.x << "," << c.velocity.y;
        EXPECT_NEAR(v.z, c.after.z, 1e-3f) << c.velocity.x << "," << c.velocity.y;
    }
}

TEST_F(PlayerTest, TurnsTheShortWayRound) {
    // From 170 to -170 is 20 degrees by way of 180 but 340 by way of 0.
    player->Body->transform().SetLocalEulerAngles(Vec3(0.0f, 170.0f, 0.0f));
    // A heading of -170 degrees: down the screen and a little to the left.
    const float h = -170.0f * kDeg2Rad;
    Down({270, 300});
    // Heading 0 is straight up the screen, so x takes the sine and y the cosine: about -0.17 and
    // -0.98 of the 60 pixels.
    MoveTo(Vec2(270, 300) + 60.0f * Vec2(std::sin(h), std::cos(h)));
    float lowest = 360.0f, highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        float yaw = BodyYaw();
        if (yaw < 90.0f) yaw += 360.0f;  // read past 360 as past 180, not as a fall to 0
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_GE(lowest, 170.0f - 1e-3f);  // never swung back through 0
    EXPECT_LE(highest, 190.0f + 0.5f);
    EXPECT_NEAR(BodyYaw(), 190.0f, 0.5f);  // that is -170
}

TEST_F(PlayerTest, VisibleRootGlidesAfterTheBody) {
    Frame();
    body->transform().SetPosition(Vec3(6.0f, 0.0f, 0.0f));
    Frame();
    float x = player->transform().position().x;
    EXPECT_NEAR(x, 6.0f * 10.0f / 60.0f, 1e-3f);  // a sixth of the way in one frame
    // Each frame leaves 5/6 of the gap, so after 60 more the remaining 5 units have shrunk to
    // about 0.0001.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(player->transform().position().x, 6.0f, 1e-2f);
}

TEST_F(PlayerTest, NothingMovesWhileItMayNot) {
    player->canMove = false;
    // A drag of this size would otherwise steer at full strength, so the zeros below come from
    // canMove.
    Down({200, 150});
    MoveTo({260, 150});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(player->steering(), Vec3(0.0f));
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
}

TEST_F(PlayerTest, SetPetLeavesOnePetAtHalfSize) {
    GameObject* anchor = GameObject::Create("Pet1Point", &player->Body->transform());
    player->Pet1Point = anchor;
    // The template has a place and scale of its own to show that SetPet1 overwrites them: the pet
    // ends at 0.5, not at half of its own 2.
    Template pet("Pet", [](GameObject& root) {
        root.transform().SetLocalPosition(Vec3(3.0f, 1.0f, 0.0f));
        root.transform().SetLocalScale(Vec3(2.0f));
    });
    player->SetPet1(pet);
    player->SetPet1(pet);  // a second pet in the same frame replaces the first
    // No frame has passed since the second call, so the first pet must have left the anchor at
    // once.
    ASSERT_EQ(anchor->transform().childCount(), 1);
    Transform* shown = anchor->transform().GetChild(0);
    EXPECT_EQ(shown->localScale(), Vec3(0.5f));
    EXPECT_EQ(shown->localPosition(), Vec3(0.0f));
    EXPECT_EQ(shown->localRotation(), Identity());
    player->ClearPet1();
    player->ClearPet1();  // nothing left to clear
    EXPECT_EQ(anchor->transform().childCount(), 0);
    player->Pet2Point.Reset();
    player->SetPet2(pet);  // no anchor: logged, nothing made
}

// Each set holds three models, so the valid indices are 0 to 2.
class PlayerModels : public PlayerTest {
  protected:
    PlayerModels() {
        for (auto* sets : {&player->SkinSets, &player->GunSets, &player->VehicleSets})
            for (int i = 0; i < 3; ++i) {
                GameObject* model = GameObject::Create("Model");
                model->SetActive(false);  // the scene shows none; the first frame picks
                sets->emplace_back(model);
            }
        animator = player->Body->AddComponent<Animator>();
        player->animator = animator;
    }
    // Gives the index of the one active model. Any other number of active models gives -10 or
    // less, such as -10 for none and -12 for two, which no expected index can match.
    static int Shown(const std::vector<Ref<GameObject>>& sets) {
        int shown = -1, count = 0;
        for (int i = 0; i < static_cast<int>(sets.size()); ++i)
            if (sets[i]->activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -10 - count;
    }

    TempDataFolder folder;
    Animator* animator = nullptr;
};

TEST_F(PlayerModels, FirstFrameShowsTheStoredChoicesAndUnknownOnesShowItemZero) {
    // The choices have to be stored before the first Frame, which reads them.
    PlayerPrefs::Open(folder / "prefs.db");
    PlayerPrefs::SetInt("CurSkin", 2);
    PlayerPrefs::SetInt("CurVacuum", 7);  // a model this build does not have
    PlayerPrefs::SetInt("CurVehicle", 1);
    LogCapture log;
    Frame();
    EXPECT_EQ(Shown(player->SkinSets), 2);
    EXPECT_EQ(Shown(player->GunSets), 0);
    EXPECT_EQ(Shown(player->VehicleSets), 1);
    EXPECT_TRUE(log.Contains("CurVacuum"));
    EXPECT_EQ(animator->GetInteger("Vehicle"), 1);
    EXPECT_TRUE(animator->IsTriggerSet("VehicleChange"));
}

TEST_F(PlayerModels, ChoosingTheShownItemKeepsItShownAndBadIndicesChangeNothing) {
    Frame();
    player->ChangeSkin(1);
    // The old and the new model are the same here, so a swap that showed the new one and then hid
    // the old would leave nothing visible.
    player->ChangeSkin(1);
    EXPECT_EQ(Shown(player->SkinSets), 1);
    // One past the last index, then one below the first.
    player->ChangeSkin(3);
    player->ChangeSkin(-1);
    EXPECT_EQ(Shown(player->SkinSets), 1);
    EXPECT_EQ(player->currentSkinIndex(), 1);
    player->ChangeVehicle(2);
    EXPECT_EQ(animator->GetInteger("Vehicle"), 2);
    // ChangeVehicle(2) left the trigger set; clearing it means that a trigger seen below could
    // only come from the rejected call.
    animator->ResetTrigger("VehicleChange");
    player->ChangeVehicle(9);
    EXPECT_EQ(animator->GetInteger("Vehicle"), 2);
    EXPECT_FALSE(animator->IsTriggerSet("VehicleChange"));
}

}  // namespace
}  // namespace siphon
