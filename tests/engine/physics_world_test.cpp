/*
 * Checks that the physics world keeps up with the scene as objects are moved, re-parented,
 * resized, destroyed or present before the world itself. Most tests change the scene and then
 * probe it with a ray cast straight down, comparing the collider it meets with the expected one.
 * Static colliders must be up to date without a step in between; the tests with bodies step the
 * app to let them fall, drift or go to sleep. The last test reads the world's own counters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeSphere;
using test::PhysicsApp;

// Casts a ray straight down for 20 units, ignoring triggers. The collider is compared only after a
// hit, so a miss gives false even when expected is null.
bool HitsAt(Vec3 origin, const Collider* expected) {
    RaycastHit hit;
    return Physics::Raycast(origin, {0, -1, 0}, 20.0f, Physics::kAllLayers, hit) &&
           hit.collider == expected;
}

// No step runs in this test, so each ray must already see the change made just before it.
TEST(PhysicsWorldSync, StaticCollidersFollowTheirTransformsParentsAndShapes) {
    PhysicsApp w;
    GameObject* chunkA = GameObject::Create("A");
    GameObject* chunkB = GameObject::Create("B");
    chunkB->transform().SetPosition({10, 0, 0});
    GameObject* tile = MakeBox("Tile", {0, 0, 0}, Vec3(0.5f), &chunkA->transform());
    auto* box = tile->GetComponent<BoxCollider>();
    EXPECT_TRUE(HitsAt({0, 5, 0}, box));

    // Moved by its own transform, by its parent, and re-parented.
    tile->transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(HitsAt({1, 5, 0}, box));
    EXPECT_FALSE(HitsAt({0, 5, 0}, box));
    // Only the parent moves here. The tile keeps its local (1, 0, 0) and ends up at (1, 0, 2).
    chunkA->transform().SetPosition({0, 0, 2});
    EXPECT_TRUE(HitsAt({1, 5, 2}, box));
    tile->transform().SetParent(&chunkB->transform(), false);  // local (1, 0, 0) under B
    EXPECT_TRUE(HitsAt({11, 5, 0}, box));
    EXPECT_FALSE(HitsAt({1, 5, 2}, box));

    // Resized, scaled, turned into a trigger and back.
    box->SetSize({4, 0.5f, 0.5f});
    // The box is now 4 wide around x = 11 and so ends at 13. The ray at 12.9 would miss the old
    // size, which ended at 11.25.
    EXPECT_TRUE(HitsAt({12.9f, 5, 0}, box));
    tile->transform().SetLocalScale({1, 1, 4});
    // Scaling z by 4 makes the depth 0.5 * 4 = 2, so the box reaches 1.0 from its centre and 0.9
    // is inside.
    EXPECT_TRUE(HitsAt({11, 5, 0.9f}, box));
    box->SetIsTrigger(true);
    // As a trigger the box is passed over by the ray, though it has not moved.
    EXPECT_FALSE(HitsAt({11, 5, 0}, box));
    box->SetIsTrigger(false);
    EXPECT_TRUE(HitsAt({11, 5, 0}, box));
    // Only the chunk with the tile still holds anything.
    EXPECT_EQ(w.physics->stats().staticColliders, 1);
}

TEST(PhysicsWorldSync, BodyShapeChangesWithItsColliders) {
    PhysicsApp w;
    // Without gravity the cart stays where it is, so the rays can use fixed positions and only the
    // velocity set below moves it.
    w.physics->SetGravity(Vec3(0.0f));
    GameObject* cart = GameObject::Create("Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    GameObject* a = MakeBox("A", {0, 0, 0}, Vec3(0.5f), &cart->transform());
    EXPECT_TRUE(HitsAt({0, 5, 0}, a->GetComponent<Collider>()));
    // The collider sits on a child object, and its body is the one found on the parent.
    EXPECT_EQ(a->GetComponent<Collider>()->attachedRigidbody(), rb);
    GameObject* b = MakeBox("B", {2, 0, 0}, Vec3(0.5f), &cart->transform());
    EXPECT_TRUE(HitsAt({2, 5, 0}, b->GetComponent<Collider>()));
    // Moving a child collider within the body moves its part of the shape.
    b->transform().SetLocalPosition({3, 0, 0});
    w.Step(1);
    EXPECT_TRUE(HitsAt({3, 5, 0}, b->GetComponent<Collider>()));
    DestroyImmediate(a);
    EXPECT_FALSE(HitsAt({0, 5, 0}, nullptr));
    RaycastHit hit;
    // Asks for a miss outright: no collider may remain where the destroyed one was.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 20.0f, Physics::kAllLayers, hit));
    // The body carries what is left.
    rb->SetVelocity({0, 0, 1});
    // 50 steps of 0.02 s at 1 unit per second carry the body 1 unit along z.
    w.Step(50);
    EXPECT_NEAR(b->transform().position().z, 1.0f, 1e-3f);
    EXPECT_TRUE(HitsAt({3, 5, 1}, b->GetComponent<Collider>()));
}

TEST(PhysicsWorldSync, WorldAddedLateTakesInWhatIsAlreadyThere) {
    // A bare Application, because PhysicsApp would add the world before the objects are made.
    Application app;
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* gem = MakeBox("Gem", {0, 1, 0}, Vec3(0.2f));
    gem->AddComponent<Rigidbody>();
    {
        LogCapture log;
        RaycastHit hit;
        // With no world there is nothing to ask: the ray reports a miss and the overlap an empty
        // list.
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
        EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    }
    auto* physics = app.AddService(std::make_unique<PhysicsWorld>());
    // Both colliders must be known as soon as the world is added, before the first step.
    EXPECT_EQ(physics->AllColliders().size(), 2u);
    for (int i = 0; i < 60; ++i) app.Step(0.02f);
    EXPECT_NEAR(gem->transform().position().y, 0.1f, 0.02f);
    (void)floor;
}

TEST(PhysicsWorldSync, MeshUnderABodyIsLeftOutWithALogLine) {
    PhysicsApp w;
    // Starts before the mesh is added, so the line is caught whether it is written then or during
    // the step.
    LogCapture log;
    GameObject* cart = GameObject::Create("Cart");
    cart->AddComponent<Rigidbody>();
    GameObject* hull = GameObject::Create("Hull", &cart->transform());
    hull->AddComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                     std::vector<int>{0, 2, 1});
    w.Step(1);
    EXPECT_TRUE(log.Contains("MeshCollider on Hull"));
    hull->GetComponent<MeshCollider>()->SetIsTrigger(true);
    // A mesh collider refuses to become a trigger, so the flag stays false after being set.
    EXPECT_FALSE(hull->GetComponent<MeshCollider>()->isTrigger());
    w.Step(1);
}

TEST(PhysicsWorldSync, TeleportedSleepingBodyWakesWhereItWasPut) {
    PhysicsApp w;
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* gem = MakeSphere("Gem", {0, 0.2f, 0}, 0.2f);
    auto* rb = gem->AddComponent<Rigidbody>();
    auto* log = gem->AddComponent<ContactLog>();
    // 4 s of rest on the floor, enough for the body to fall asleep. The rest of the test means
    // nothing unless it does.
    w.Step(200);
    ASSERT_TRUE(rb->IsSleeping());
    // Taken from the pool and dropped elsewhere, as the gem pool does.
    gem->transform().SetPosition({5, 3, 5});
    w.Step(1);
    EXPECT_FALSE(rb->IsSleeping());
    // Below 3.0 means that the body already fell during this step, from its new place.
    EXPECT_LT(gem->transform().position().y, 3.0f);
    w.Step(100);
    EXPECT_NEAR(gem->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(gem->transform().position().y, 0.2f, 0.02f);
    // One landing before the move and one after. The second is counted as new only if the first
    // contact ended when the gem was taken away.
    EXPECT_EQ(log->collisions["Floor"], 2);
}

TEST(PhysicsWorldSync, StatsCountWhatIsThere) {
    PhysicsApp w;
    GameObject* set = GameObject::Create("Set");
    for (int i = 0; i < 10; ++i) MakeBox("T", {float(i), 0, 0}, Vec3(0.5f), &set->transform());
    // The gem's lowest point is 0.45 - 0.2 = 0.25, just the height of the tile's top, so the two
    // touch from the first step.
    MakeSphere("Gem", {0, 0.45f, 0}, 0.2f)->AddComponent<Rigidbody>();  // on the first tile
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f);
    zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
    // Pairs and contacts are counted during a step, so one must run before the numbers are read.
    w.Step(1);
    const PhysicsStats& s = w.physics->stats();
    EXPECT_EQ(s.bodies, 1);
    EXPECT_EQ(s.awakeBodies, 1);
    EXPECT_EQ(s.staticColliders, 10);
    // The ten tiles share one parent and make up one group, which is why the gem and the tiles
    // count as a single pair below.
    EXPECT_EQ(s.staticGroups, 1);
    EXPECT_EQ(s.triggers, 1);
    EXPECT_EQ(s.triggerContacts, 1);  // the gem; static tiles stay quiet
    EXPECT_EQ(s.broadphasePairs, 2);  // gem and tiles, gem and zone
    EXPECT_EQ(s.touchingPairs, 1);
}

}  // namespace
}  // namespace siphon
