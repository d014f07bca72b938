/*
 * Runs rigid bodies through the physics world in fixed steps of 0.02 s and checks where they end
 * up, how fast they move and which contacts they report. Tests create a PhysicsApp first, then
 * objects through the helpers, and step the world a set number of times before reading transforms,
 * velocities and the contact logs, which count collisions by the other object's name. Expected
 * heights follow from half sizes: a body rests with its center half its height above the surface.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeSphere;
using test::PhysicsApp;

// The default edge of 0.2 m means a landed box rests with its center 0.1 m above the surface.
GameObject* MakeFallingBox(const char* name, Vec3 at, float size = 0.2f) {
    GameObject* go = MakeBox(name, at, Vec3(size));
    go->AddComponent<Rigidbody>();
    go->AddComponent<ContactLog>();
    return go;
}

TEST(PhysicsBodies, FallingBoxReportsTheFloorItLandsOnOnce) {
    PhysicsApp w;
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* box = MakeFallingBox("Gem", {0, 2, 0});
    auto* log = box->GetComponent<ContactLog>();
    // 150 steps are 3 s, enough to fall, settle and go to sleep.
    w.Step(150);
    EXPECT_EQ(log->collisions["Floor"], 1);
    EXPECT_EQ(floorLog->collisions["Gem"], 1);
    // Taking the front of an empty list would be undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(log->collisionList.empty());
    const Collision& hit = log->collisionList.front();
    EXPECT_EQ(hit.gameObject, floor);
    // The floor has a collider but no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.normal.y, 0.9f);            // from the floor up to the gem
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the floor "rises" at the falling gem
    EXPECT_NEAR(box->transform().position().y, 0.1f, 0.02f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
}

TEST(PhysicsBodies, LandsOnATileThatSankWhileItWasAsleep) {
    PhysicsApp w;
    GameObject* set = GameObject::Create("ColliserSet");
    for (int i = 0; i < 9; ++i)
        MakeBox(test::Numbered("T", i).c_str(), {float(i % 3) - 1.0f, 0, float(i / 3) - 1.0f},
                {1, 0.2f, 1}, &set->transform());
    // The tiles' tops are at y = 0.1, so the gem starts 0.05 m above T4, the middle tile (i = 4
    // gives x = 0, z = 0), and comes to rest at 0.2.
    GameObject* gem = MakeFallingBox("Gem", {0, 0.25f, 0});
    auto* log = gem->GetComponent<ContactLog>();
    w.Step(150);
    ASSERT_TRUE(gem->GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(log->collisions["T4"], 1);

    // The dig pass lowers the tile under the gem; the gem wakes, falls and lands again.
    Transform* tile = set->transform().Find("T4");
    tile->SetPosition(tile->position() - Vec3(0, 0.5f, 0));
    w.Step(60);
    EXPECT_NEAR(gem->transform().position().y, 0.2f - 0.5f, 0.03f);
    // A second count shows that the first contact ended when the tile dropped away.
    EXPECT_EQ(log->collisions["T4"], 2);
}

TEST(PhysicsBodies, FastSmallGemStopsOnAThinTileInsteadOfPassingThrough) {
    for (float speed : {5.0f, 10.0f, 40.0f}) {
        PhysicsApp w;
        GameObject* set = GameObject::Create("ColliserSet");
        for (int i = 0; i < 9; ++i) {
            GameObject* t = GameObject::Create("T", &set->transform());
            t->transform().SetPosition(
                {float(i % 3) * 0.35f - 0.35f, 0, float(i / 3) * 0.35f - 0.35f});
            // The offset of -0.1 puts the top of the 0.2 m thick collider at y = 0, so the gem
            // should rest at its radius, 0.08.
            t->AddComponent<BoxCollider>(Vec3(0.35f, 0.2f, 0.35f), Vec3(0, -0.1f, 0));
        }
        GameObject* gem = MakeSphere("Gem", {0, 0.5f, 0}, 0.08f);
        // At 40 m/s the gem covers 0.8 m in one step, more than its distance to the tile plus the
        // tile's thickness, so checking only end positions would miss the hit.
        gem->AddComponent<Rigidbody>()->SetVelocity({0, -speed, 0});
        w.Step(50);
        EXPECT_NEAR(gem->transform().position().y, 0.08f, 0.01f) << speed << " m/s";
    }
}

// A component that caps the speed in FixedUpdate, as the player controller does.
class SpeedCap : public Behaviour {
  public:
    float cap = 10.0f;
    float seenBeforeCap = 0.0f;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        Vec3 v = rb->velocity();
        // Recorded before capping, so a test can see what speed the body brought into this call.
        seenBeforeCap = glm::length(v);
        // With a positive cap, the comparison also keeps a zero velocity from being normalized.
        if (glm::length(v) > cap) rb->SetVelocity(glm::normalize(v) * cap);
    }
};

TEST(PhysicsBodies, VelocitySetInFixedUpdateIsWhatTheStepStartsFrom) {
    PhysicsApp w;
    w.physics->SetGravity(Vec3(0.0f));
    GameObject* go = MakeFallingBox("Runner", {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    auto* cap = go->AddComponent<SpeedCap>();
    rb->SetVelocity({30, 0, 0});
    w.Step(1);
    EXPECT_NEAR(glm::length(rb->velocity()), 10.0f, 1e-3f);
    // At the capped 10 m/s one step covers 0.2 m; the uncapped 30 m/s would have given 0.6 m.
    EXPECT_NEAR(go->transform().position().x, 10.0f * 0.02f, 1e-3f);
    rb->AddForce({1000, 0, 0}, ForceMode::Impulse);  // 1 kg: +1000 m/s
    w.Step(1);
    // The impulse has to show up in FixedUpdate before the step moves the body, otherwise the cap
    // would act a step late.
    EXPECT_GT(cap->seenBeforeCap, 900.0f);
    EXPECT_NEAR(glm::length(rb->velocity()), 10.0f, 1e-3f);
}

TEST(PhysicsBodies, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, from rest, 2 kg, input 10
    };
    // Works out to 0.1, 0.2, 5 and 10 m/s: force and impulse divide by mass, force and
    // acceleration scale with the step time.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        PhysicsApp w;
        w.physics->SetGravity(Vec3(0.0f));
        GameObject* go = MakeFallingBox("Body", {0, 0, 0});
        auto* rb = go->GetComponent<Rigidbody>();
        // A mass other than 1 separates the modes that divide by it from those that ignore it.
        rb->SetMass(2.0f);
        rb->SetAngularDrag(0.0f);
        w.Step(1);
        rb->AddForce({10, 0, 0}, c.mode);
        w.Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
    }
}

TEST(PhysicsBodies, RemovingTheBodyLeavesAStaticColliderAndAddingItBackMakesItFall) {
    PhysicsApp w;
    GameObject* box = MakeFallingBox("Gem", {0, 5, 0});
    w.Step(10);
    float y = box->transform().position().y;
    EXPECT_LT(y, 5.0f);

    // Only the body goes; the collider must stay in the world at the height reached so far.
    DestroyImmediate(box->GetComponent<Rigidbody>());
    w.Step(10);
    // Exact equality, since a static collider must not drift at all.
    EXPECT_EQ(box->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // A second body falling onto it now sees a static collider.
    GameObject* other = MakeFallingBox("Other", {0, y + 1.0f, 0});
    // The second box starts 1 m above the first and touches when the centers are 0.2 m apart,
    // after falling 0.8 m.
    w.Step(80);
    EXPECT_EQ(other->GetComponent<ContactLog>()->collisions["Gem"], 1);
    EXPECT_NEAR(other->transform().position().y, y + 0.2f, 0.02f);

    box->AddComponent<Rigidbody>();
    w.Step(10);
    EXPECT_LT(box->transform().position().y, y - 0.05f);
}

TEST(PhysicsBodies, ChildCollidersMoveWithTheirBodyAndReportToIt) {
    PhysicsApp w;
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* body = GameObject::Create("Cart");
    body->transform().SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    auto* bodyLog = body->AddComponent<ContactLog>();
    GameObject* wheel = MakeBox("Wheel", {0.5f, 1.8f, 0}, Vec3(0.2f), &body->transform());
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    // Mirrors the first wheel about the body's origin, so the cart lands level on both.
    MakeBox("Wheel2", {-0.5f, 1.8f, 0}, Vec3(0.2f), &body->transform());
    // The wheel has no body of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(wheel->GetComponent<Collider>()->attachedRigidbody(),
              body->GetComponent<Rigidbody>());
    w.Step(100);
    // Resting on its wheels: the body's origin is 0.2 m above the wheels' centres.
    EXPECT_NEAR(body->transform().position().y, 0.3f, 0.03f);
    EXPECT_NEAR(wheel->transform().position().y, 0.1f, 0.03f);
    EXPECT_EQ(wheelLog->collisions["Floor"], 1);
    EXPECT_EQ(bodyLog->collisions["Floor"], 2);  // once per wheel
}

TEST(PhysicsBodies, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
    PhysicsApp w;
    w.physics->SetGravity(Vec3(0.0f));
    GameObject* pusher = MakeBox("Pusher", {0, 0, 0}, Vec3(1.0f));
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    GameObject* ball = MakeFallingBox("Ball", {1.2f, 0, 0}, 0.4f);
    for (int i = 0; i < 30; ++i) {
        // Each target lies 0.05 m beyond the last and is set before its step, so the pusher moves
        // at 2.5 m/s and ends at 30 x 0.05 = 1.5. Its face starts 0.5 m from the ball and gets
        // there after ten steps.
        kin->MovePosition({0.05f * float(i + 1), 0, 0});
        w.Step(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);
    // Touching would put the ball at 1.5 + 0.5 + 0.2; using 0.15 allows 0.05 m of overlap.
    EXPECT_GT(ball->transform().position().x, 1.5f + 0.5f + 0.15f);
    EXPECT_EQ(ball->GetComponent<ContactLog>()->collisions["Pusher"], 1);
}

TEST(PhysicsBodies, FrozenRotationKeepsABodyUpright) {
    PhysicsApp w;
    MakeBox("Slope", {0, 0, 0}, {10, 1, 10})->transform().SetEulerAngles({0, 0, 20});
    GameObject* a = MakeFallingBox("Free", {-2, 2, 0}, 0.5f);
    GameObject* b = MakeFallingBox("Upright", {2, 2, 0}, 0.5f);
    b->GetComponent<Rigidbody>()->SetFreezeRotation(true);
    a->GetComponent<Rigidbody>()->AddTorque({0, 0, 5}, ForceMode::Impulse);
    b->GetComponent<Rigidbody>()->AddTorque({0, 0, 5}, ForceMode::Impulse);
    w.Step(30);
    // Adds spin and tilt, so the free box passes whether it is still turning or has come to rest
    // at an angle.
    EXPECT_GT(glm::length(a->GetComponent<Rigidbody>()->angularVelocity()) +
                  std::abs(glm::dot(a->transform().up(), kRight)),
              0.05f);
    EXPECT_NEAR(glm::dot(b->transform().up(), kUp), 1.0f, 1e-5f);

    // Frozen height: gravity and pushes along y do nothing, sideways still works.
    GameObject* c = MakeFallingBox("Hover", {0, 5, 0}, 0.5f);
    auto* rb = c->GetComponent<Rigidbody>();
    rb->SetConstraints(kFreezePositionY | kFreezeRotation);
    rb->AddForce({1, 3, 0}, ForceMode::VelocityChange);
    w.Step(10);
    EXPECT_NEAR(c->transform().position().y, 5.0f, 1e-5f);
    // 1 m/s for 10 steps of 0.02 s makes 0.2 m.
    EXPECT_NEAR(c->transform().position().x, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace siphon
