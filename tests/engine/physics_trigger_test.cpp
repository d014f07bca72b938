#include <gtest/gtest.h>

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
