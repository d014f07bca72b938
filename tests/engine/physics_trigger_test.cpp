#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeSphere;
using test::PhysicsApp;

/// A kinematic trigger ball with a log, like the vacuum's nozzle.
GameObject* MakeKinematicTrigger(const char* name, Vec3 at, float radius) {
    GameObject* go = MakeSphere(name, at, radius);
    go->GetComponent<SphereCollider>()->SetIsTrigger(true);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<ContactLog>();
    return go;
}

/// A chunk's tile markers: static boxes under one parent.
GameObject* MakeTiles(int perRow, float spacing, float size, Vec3 origin) {
    GameObject* set = GameObject::Create("ColliserSet");
    for (int i = 0; i < perRow * perRow; ++i) {
        Vec3 at = origin + Vec3(float(i % perRow) * spacing, 0.0f, float(i / perRow) * spacing);
        GameObject* tile = MakeBox(std::to_string(i).c_str(), at, Vec3(size), &set->transform());
        tile->tag = "VerCol";
    }
    return set;
}

TEST(PhysicsTriggers, StayArrivesExactlyOncePerStepForEveryColliderInside) {
    PhysicsApp w;
    MakeTiles(10, 0.35f, 0.3f, {0, 0, 0});
    GameObject* vacuum = MakeKinematicTrigger("Vacuum", {1.5f, 0.2f, 1.5f}, 1.2f);
    auto* log = vacuum->GetComponent<ContactLog>();
    // The tiles say so too: both sides hear of a trigger contact.
    auto* tileLog = GameObject::Find("ColliserSet")
                        ->transform()
                        .Find("44")
                        ->gameObject()
                        ->AddComponent<ContactLog>();

    w.Step(5);
    ASSERT_FALSE(log->stays.empty());
    for (auto& [tile, n] : log->stays) {
        EXPECT_EQ(n, 5) << "tile " << tile;
        EXPECT_EQ(log->enters[tile], 1) << "tile " << tile;
    }
    // Exactly the tiles whose boxes the ball reaches, computed by hand.
    int expected = 0;
    for (int i = 0; i < 100; ++i) {
        Vec3 c(float(i % 10) * 0.35f, 0.0f, float(i / 10) * 0.35f);
        Vec3 q = glm::clamp(Vec3(1.5f, 0.2f, 1.5f), c - 0.15f, c + 0.15f);
        if (glm::length(q - Vec3(1.5f, 0.2f, 1.5f)) <= 1.2f) ++expected;
    }
    EXPECT_EQ(static_cast<int>(log->stays.size()), expected);
    EXPECT_EQ(tileLog->stays["Vacuum"], 5);

    // Moving the trigger away ends every contact once.
    vacuum->transform().SetPosition({20, 0, 0});
    w.Step(2);
    EXPECT_EQ(static_cast<int>(log->exits.size()), expected);
    for (auto& [tile, n] : log->exits) EXPECT_EQ(n, 1) << "tile " << tile;
    EXPECT_EQ(tileLog->exits["Vacuum"], 1);
}

// Leaving the world ends a contact at once, from either side and by any road.
struct LeaveCase {
    const char* name;
    bool triggerSide;  ///< the trigger leaves, not the tile
    int how;           ///< 0 deactivate, 1 disable the collider, 2 destroy, 3 destroy now
};

class TriggerLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(TriggerLeave, ReportsExitToTheSideThatStays) {
    const LeaveCase& c = GetParam();
    PhysicsApp w;
    GameObject* tile = MakeBox("Tile", {0, 0, 0}, Vec3(0.3f));
    auto* tileLog = tile->AddComponent<ContactLog>();
    GameObject* vacuum = MakeKinematicTrigger("Vacuum", {0, 0.5f, 0}, 1.0f);
    auto* vacuumLog = vacuum->GetComponent<ContactLog>();
    w.Step(2);
    ASSERT_EQ(vacuumLog->stays["Tile"], 2);

    GameObject* leaving = c.triggerSide ? vacuum : tile;
    ContactLog* staying = c.triggerSide ? tileLog : vacuumLog;
    const char* leaverName = c.triggerSide ? "Vacuum" : "Tile";
    switch (c.how) {
        case 0:
            leaving->SetActive(false);
            break;
        case 1:
            leaving->GetComponent<Collider>()->SetEnabled(false);
            break;
        case 2:
            Destroy(leaving);
            break;
        case 3:
            DestroyImmediate(leaving);
            break;
    }
    w.Step(3);
    EXPECT_EQ(staying->exits[leaverName], 1);
    EXPECT_EQ(staying->stays[leaverName], 2 + (c.how == 2 ? 1 : 0))
        << "a deferred destroy still takes part in the step of its frame";
    if (c.how < 2) {
        // Back again: a fresh enter.
        if (c.how == 0) leaving->SetActive(true);
        if (c.how == 1) leaving->GetComponent<Collider>()->SetEnabled(true);
        w.Step(1);
        EXPECT_EQ(staying->enters[leaverName], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerLeave,
    ::testing::Values(LeaveCase{"TileDeactivated", false, 0}, LeaveCase{"TileDisabled", false, 1},
                      LeaveCase{"TileDestroyed", false, 2}, LeaveCase{"TileDestroyedNow", false, 3},
                      LeaveCase{"TriggerDeactivated", true, 0},
                      LeaveCase{"TriggerDisabled", true, 1}, LeaveCase{"TriggerDestroyed", true, 2},
                      LeaveCase{"TriggerDestroyedNow", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace siphon

namespace siphon {
namespace {

TEST(PhysicsTriggers, CornerContactIsExact) {
    // A kinematic trigger ball near a tile's corner, on the diagonal: Bullet's
    // rounded box corners would miss the first and might catch the second.
    for (float gap : {-0.002f, 0.002f}) {
        PhysicsApp w;
        GameObject* tile = MakeBox("Tile", {0, 0, 0}, Vec3(0.3f));
        tile->transform().SetEulerAngles({0, 30, 0});
        Vec3 corner = tile->transform().TransformPoint(Vec3(0.15f));
        Vec3 out = glm::normalize(corner);
        float radius = 0.2f;
        GameObject* ball = MakeKinematicTrigger("Ball", corner + out * (radius + gap), radius);
        w.Step(1);
        EXPECT_EQ(ball->GetComponent<ContactLog>()->stays["Tile"], gap < 0.0f ? 1 : 0) << gap;
    }
}

TEST(PhysicsTriggers, GrowingSphereStartsReportingWhatLiesBetween) {
    PhysicsApp w;
    GameObject* stack = MakeKinematicTrigger("Stack", {0, 0, 0}, 2.0f);
    auto* log = stack->GetComponent<ContactLog>();
    const float distances[] = {1.5f, 3.0f, 4.5f, 5.5f};
    for (float d : distances) {
        GameObject* gem = MakeSphere(test::Numbered("Gem", int(d * 10)).c_str(), {d, 0, 0}, 0.1f);
        gem->AddComponent<Rigidbody>()->SetUseGravity(false);
    }
    w.Step(1);
    EXPECT_EQ(log->stays.size(), 1u);
    stack->GetComponent<SphereCollider>()->SetRadius(5.0f);  // the magnet
    w.Step(1);
    EXPECT_EQ(log->stays["Gem15"], 2);
    EXPECT_EQ(log->enters["Gem30"], 1);
    EXPECT_EQ(log->enters["Gem45"], 1);
    EXPECT_EQ(log->enters.count("Gem55"), 0u);
    stack->GetComponent<SphereCollider>()->SetRadius(2.0f);
    w.Step(1);
    EXPECT_EQ(log->exits["Gem30"], 1);
    EXPECT_EQ(log->exits["Gem45"], 1);
    EXPECT_EQ(log->stays["Gem15"], 3);
}

TEST(PhysicsTriggers, WhoReportsToWhom) {
    PhysicsApp w;
    // A static trigger (a station's zone) hears bodies, not static tiles or other triggers.
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, Vec3(4.0f));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    MakeBox("Tile", {1, 0, 0}, Vec3(0.3f));
    GameObject* pad = MakeBox("Pad", {-1, 0, 0}, Vec3(1.0f));
    pad->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, 0.5f, 0});
    player->AddComponent<CapsuleCollider>(0.4f, 1.8f);
    player->AddComponent<Rigidbody>()->SetUseGravity(false);
    // A trigger riding on the player's body does not hear the body's own collider.
    GameObject* nozzle = MakeSphere("Nozzle", {0, 0.5f, 0.3f}, 0.3f, &player->transform());
    nozzle->GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto* nozzleLog = nozzle->AddComponent<ContactLog>();
    auto* playerLog = player->AddComponent<ContactLog>();
    w.Step(2);
    EXPECT_EQ(zoneLog->stays["Player"], 2);
    EXPECT_EQ(zoneLog->stays.size(), 1u);
    EXPECT_TRUE(nozzleLog->stays.empty()) << nozzleLog->stays.begin()->first;
    // The nozzle belongs to the player's body, so the player's object hears its contacts too.
    MakeBox("Marker", {0, 0.5f, 0.55f}, Vec3(0.2f));
    w.Step(1);
    EXPECT_EQ(nozzleLog->stays["Marker"], 1);
    EXPECT_EQ(playerLog->stays["Marker"], 1);
    EXPECT_EQ(playerLog->stays["Zone"], 3);
}

/// Does something drastic from inside its contact callbacks.
class Meddler : public Behaviour {
  public:
    std::function<void(Collider*)> onStay;
    int stays = 0;
    void OnTriggerStay(Collider* other) override {
        ++stays;
        if (onStay) onStay(other);
    }
};

TEST(PhysicsTriggers, CallbacksMayDestroyMoveOrAddWhileReportsGoOn) {
    PhysicsApp w;
    MakeTiles(6, 0.35f, 0.3f, {0, 0, 0});
    GameObject* vacuum = MakeKinematicTrigger("Vacuum", {0.9f, 0, 0.9f}, 1.0f);
    auto* meddler = vacuum->AddComponent<Meddler>();
    int calls = 0;
    meddler->onStay = [&](Collider* other) {
        ++calls;
        GameObject* go = other->gameObject();
        switch (calls % 5) {
            case 0:
                DestroyImmediate(go);
                break;  // the tile, now
            case 1:
                go->SetActive(false);
                break;  // hide it
            case 2:
                go->transform().Translate({0, -0.1f, 0}, Space::World);
                break;  // sink it
            case 3:
                MakeBox("New", go->transform().position() + Vec3(0, 0.2f, 0), Vec3(0.1f),
                        go->transform().parent());
                break;
            case 4:
                Destroy(go);
                break;  // at the end of the frame
        }
    };
    for (int i = 0; i < 6; ++i) {
        w.Step(1);
        // Every report named a collider that was there when it was made.
        for (auto& [name, n] : vacuum->GetComponent<ContactLog>()->stays) EXPECT_GE(n, 1) << name;
    }
    EXPECT_GT(calls, 20);
    // In the end the trigger holds only what is still in the world.
    meddler->onStay = nullptr;
    vacuum->GetComponent<ContactLog>()->Clear();
    w.Step(1);
    for (auto& [name, n] : vacuum->GetComponent<ContactLog>()->stays) {
        GameObject* found =
            GameObject::Find("ColliserSet")->transform().Find(name)
                ? GameObject::Find("ColliserSet")->transform().Find(name)->gameObject()
                : nullptr;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_TRUE(found->activeInHierarchy()) << name;
    }
    // Destroying the trigger itself from its own callback is fine too.
    meddler->onStay = [&](Collider*) { DestroyImmediate(vacuum); };
    w.Step(2);
}

TEST(PhysicsTriggers, SleepingChunkLeavesAndComesBackWhole) {
    PhysicsApp w;
    GameObject* set = MakeTiles(10, 0.35f, 0.3f, {0, 0, 0});
    GameObject* vacuum = MakeKinematicTrigger("Vacuum", {1.5f, 0, 1.5f}, 0.8f);
    auto* log = vacuum->GetComponent<ContactLog>();
    w.Step(1);
    std::size_t inside = log->stays.size();
    ASSERT_GT(inside, 10u);
    set->SetActive(false);
    EXPECT_EQ(log->exits.size(), inside);
    EXPECT_TRUE(Physics::OverlapSphere({1.5f, 0, 1.5f}, 0.8f).empty());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    w.Step(3);
    // A tile sunk while its chunk slept comes back where it was put.
    set->transform().Find("0")->SetPosition({0, -3, 0});
    set->SetActive(true);
    log->Clear();
    w.Step(1);
    EXPECT_EQ(log->enters.size(), inside);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, -3.0f + 0.15f, 1e-3f);
}

}  // namespace
}  // namespace siphon
