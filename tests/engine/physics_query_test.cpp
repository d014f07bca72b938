/*
 * Checks what raycasts and sphere overlaps report, and how layers and gravity act on bodies. The
 * query tests build a small scene and ask at once, without a step, so a collider must be found as
 * soon as it has been placed. Expected distances come straight from the box and sphere sizes. The
 * layer and gravity tests do step the app, in frames of 0.02 s, and read the bodies' positions and
 * velocities afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

using test::MakeBox;
using test::MakeSphere;
using test::PhysicsApp;

// These are layer indices, as stored on a game object. A query takes a bit mask instead, so they
// go through LayerBit first.
constexpr int kGround = 8;
constexpr int kTiles = 9;

// One scene serves all rows. Seen from y = 5, the zone's top is at 2.5, the tile's at 0.3 and the
// ground's at 0, which gives distances of 2.5, 4.7 and 5.0 as triggers and layers are let in or
// left out.
TEST(PhysicsQueries, RaysHitTheNearestColliderOnTheMaskedLayers) {
    PhysicsApp w;
    GameObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->layer = kGround;
    GameObject* set = GameObject::Create("ColliserSet");
    GameObject* tile = MakeBox("Tile", {0, 0.15f, 0}, Vec3(0.3f), &set->transform());
    tile->layer = kTiles;
    GameObject* zone = MakeBox("Zone", {0, 2, 0}, Vec3(1.0f));
    // The zone hangs above the tile, so it takes the hit from the tile as soon as a query asks for
    // triggers.
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* gem = MakeSphere("Gem", {3, 1, 0}, 0.5f);
    gem->AddComponent<Rigidbody>()->SetUseGravity(false);

    struct Case {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // Distance is measured in world units whatever the direction's length: the row with (0, -7, 0)
    // expects 5 - 1.5 = 3.5, not half a unit. A zero direction, an empty mask and a ray that
    // starts inside the box give no hit.
    const Case cases[] = {
        {"everything, triggers ignored",
         {0, 5, 0},
         {0, -1, 0},
         10,
         Physics::kAllLayers,
         QueryTriggers::Ignore,
         "Tile",
         4.7f},
        {"triggers asked for",
         {0, 5, 0},
         {0, -1, 0},
         10,
         Physics::kAllLayers,
         QueryTriggers::Collide,
         "Zone",
         2.5f},
        {"ground layer only",
         {0, 5, 0},
         {0, -1, 0},
         10,
         Physics::LayerBit(kGround),
         QueryTriggers::Ignore,
         "Ground",
         5.0f},
        {"too short",
         {0, 5, 0},
         {0, -1, 0},
         4.6f,
         Physics::kAllLayers,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"a body, long direction",
         {3, 5, 0},
         {0, -7, 0},
         10,
         Physics::kAllLayers,
         QueryTriggers::Ignore,
         "Gem",
         3.5f},
        {"no layer", {0, 5, 0}, {0, -1, 0}, 10, 0u, QueryTriggers::Collide, nullptr, 0},
        {"from inside the ground",
         {5, -0.5f, 0},
         {0, -1, 0},
         10,
         Physics::kAllLayers,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"zero direction",
         {0, 5, 0},
         {0, 0, 0},
         10,
         Physics::kAllLayers,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"sideways into the tile",
         {-5, 0.1f, 0},
         {1, 0, 0},
         10,
         Physics::LayerBit(kTiles),
         QueryTriggers::Ignore,
         "Tile",
         4.85f},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so a collider left from an earlier hit cannot show up in a row
        // that expects a miss.
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(got) << c.name << ": hit " << (hit.collider ? hit.collider->name() : "");
            EXPECT_EQ(hit.collider, nullptr) << c.name;
            continue;
        }
        // Stops the test here on a miss, because the next lines read through hit.collider.
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(hit.collider->name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit.point - c.origin), c.distance, 1e-4f) << c.name;
        // The normal must point back against the ray. The direction is normalized first because
        // one row passes a long one.
        EXPECT_LT(glm::dot(hit.normal, glm::normalize(c.direction)), -0.99f) << c.name;
    }
    RaycastHit hit;
    // The short form takes no mask or distance. The hit on a collider with a body must also name
    // that body.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, gem->GetComponent<Rigidbody>());
}

TEST(PhysicsQueries, RaysMeetMeshesFromTheFrontOnly) {
    PhysicsApp w;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, 1, 0});
    floor->transform().SetEulerAngles({0, 0, 10});
    // Both triangles are wound so that the cross product of their edges points up, which makes the
    // upper side the front. Swapping two indices of a triangle would turn it over.
    floor->AddComponent<MeshCollider>(
        std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
        std::vector<int>{0, 3, 2, 0, 2, 1});
    RaycastHit hit;
    // The tilt is about the object's own origin, so the surface still passes through y = 1 there.
    // The ray also lands on the diagonal that the two triangles share.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, floor->transform().up()), 1.0f, 1e-4f);
    // The same spot from below meets only the back of the triangles, so the ray passes through.
    EXPECT_FALSE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit));
}

TEST(PhysicsQueries, OverlapSphereIsExactAndHonoursMasksAndTriggers) {
    PhysicsApp w;
    GameObject* set = GameObject::Create("ColliserSet");
    for (int i = 0; i < 5; ++i)
        MakeBox(std::to_string(i).c_str(), {float(i), 0, 0}, Vec3(0.5f), &set->transform());
    // Box 4 is the only one moved to another layer, for the mask check further down.
    set->transform().Find("4")->gameObject()->layer = kTiles;
    GameObject* zone = MakeSphere("Zone", {2, 0, 0}, 0.2f);
    // The zone sits inside box 2, yet the calls that don't ask for triggers must leave it out.
    zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
    GameObject* gem = MakeSphere("Gem", {0, 1.0f, 0}, 0.25f);
    gem->AddComponent<Rigidbody>()->SetUseGravity(false);

    // Sorts the names, so the checks don't depend on the order in which the query returns its
    // colliders.
    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Centre 2.0: the box at 3 starts at 2.75, at 1 ends at 1.25.
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.75f)),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.7499f)), (std::vector<std::string>{"2"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({2, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"2", "Zone"}));
    // Box 3 is within reach too, as it ends at 3.25, but the mask lets only box 4 through.
    EXPECT_EQ(names(Physics::OverlapSphere({3.5f, 0, 0}, 1.0f, Physics::LayerBit(kTiles))),
              (std::vector<std::string>{"4"}));
    // The box's top at 0.25 and the gem's lowest point at 0.75 are both 0.25 from the centre, so
    // static colliders and bodies turn up in one list.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 0.3f)),
              (std::vector<std::string>{"0", "Gem"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST(PhysicsQueries, LayerMatrixKeepsBodiesApartAndQueriesWork) {
    PhysicsApp w;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kTiles, kGround));
    Physics::IgnoreLayerCollision(kTiles, kGround);
    // Set as (tiles, ground) and read as (ground, tiles): the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGround, kTiles));
    LogCapture log;
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log.Contains("0..31"));

    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->layer = kGround;
    GameObject* ghost = MakeBox("Ghost", {0, 1, 0}, Vec3(0.3f));
    ghost->layer = kTiles;
    ghost->AddComponent<Rigidbody>();
    // Stays on its default layer and falls on the same floor, which shows that only the ignored
    // pair passes through.
    GameObject* solid = MakeBox("Solid", {2, 1, 0}, Vec3(0.3f));
    solid->AddComponent<Rigidbody>();
    // 60 steps are 1.2 s, in which a free fall covers about 7 units, well past the limit of -2.
    w.Step(60);
    EXPECT_LT(ghost->transform().position().y, -2.0f);  // fell through
    EXPECT_NEAR(solid->transform().position().y, 0.15f, 0.02f);
    // Allowing the pair again counts from now on.
    Physics::IgnoreLayerCollision(kTiles, kGround, false);
    ghost->transform().SetPosition({0, 1, 0});
    // The fall has built up a speed of nearly 12 units per second. Clearing it makes the second
    // drop start from rest like the first.
    ghost->GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f));
    w.Step(60);
    EXPECT_NEAR(ghost->transform().position().y, 0.15f, 0.02f);
}

TEST(PhysicsQueries, GravityIsGlobalAndChangeable) {
    PhysicsApp w;
    EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
    GameObject* a = MakeSphere("A", {0, 0, 0}, 0.1f);
    auto* rb = a->AddComponent<Rigidbody>();
    rb->SetAngularDrag(0.0f);
    w.Step(1);
    // One step adds gravity times the step's length: 9.81 * 0.02 = 0.1962.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
    // Set after the body was made: the change must reach bodies that already exist, not just later
    // ones.
    Physics::SetGravity({0, 0, 5});
    w.Step(1);
    EXPECT_NEAR(rb->velocity().z, 5.0f * 0.02f, 1e-4f);
    rb->SetUseGravity(false);
    // Holds the speed gained from both gravities. With gravity off, it must stay the same over the
    // next steps.
    Vec3 v = rb->velocity();
    w.Step(5);
    EXPECT_NEAR(glm::length(rb->velocity() - v), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace siphon
