/*
 * Walks agents over small generated meshes and checks their routes, motion and recovery when the
 * mesh changes under them. A test fills the fixture's source geometry, builds it, places an agent,
 * gives it a destination and then steps the application at 60 frames per second. The destination
 * outlives the path: after a rebuild, a warp or the loss of the mesh, the agent plans again
 * towards it without being told. Loops that wait for arrival have a frame limit, so an agent that
 * gets stuck fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav_test_helpers.h"

namespace siphon {
namespace {

using test::AddBox;
using test::AddFloor;
using test::FlatDistance;
using test::NavFixture;
using test::PathLength;

// Sets the position before adding the agent, so the component starts out at the given point and
// not at the origin.
NavMeshAgent* MakeAgent(Vec3 at) {
    auto* go = GameObject::Create("Worker");
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
}

// Tests the footprint of the box from AddFloorAndWall in x and z. The comparisons are strict, so a
// point exactly on a face counts as outside, and height is ignored.
bool InsideWall(Vec3 p) {
    return p.x > 9.0f && p.x < 11.0f && p.z < 15.0f;
}

// A 20 x 20 floor with a 3 m wall from z = 0 to 15 at x = 10: from one side to
// the other the way leads round the wall's end.
void AddFloorAndWall(NavSourceMesh& source) {
    AddFloor(source, 0, 0, 20, 20);
    AddBox(source, {9, 0, 0}, {11, 3, 15});
}

// Motion settings for one arrival run, in metres and seconds. The runs stop on the target, a metre
// short of it, and half a metre short at a higher speed with harder braking.
struct ArrivalCase {
    float stoppingDistance;
    float speed;
    float acceleration;
};

TEST(NavAgent, WalksRoundAWallAndStopsAtItsStoppingDistance) {
    const ArrivalCase cases[] = {{0.0f, 3.5f, 8.0f}, {1.0f, 3.5f, 8.0f}, {0.5f, 6.0f, 30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stop " << c.stoppingDistance << " speed " << c.speed);
        // Built anew for each case, so the mesh and the agent of the previous run do not carry
        // over.
        NavFixture f;
        AddFloorAndWall(f.source);
        f.Build();
        NavMeshAgent* agent = MakeAgent({5, 0, 5});
        agent->speed = c.speed;
        agent->acceleration = c.acceleration;
        agent->stoppingDistance = c.stoppingDistance;
        // At 60 frames per second this allows 6 degrees per frame, the limit checked in the loop
        // below.
        agent->angularSpeed = 360.0f;
        agent->transform().SetForward({-1, 0, 0});  // starts facing away
        const Vec3 target{15, 0, 5};
        ASSERT_TRUE(agent->SetDestination(target));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_FALSE(agent->pathPending());
        const float length = PathLength(agent->corners());
        // The straight line is 10 m. Passing the wall's end at z 15 takes at least 10.8 m up, 2 m
        // across and 10.8 m back, about 23.5 m.
        EXPECT_GT(length, 20.0f);  // round the wall, not through it
        EXPECT_NEAR(agent->remainingDistance(), length, 0.01f);

        // Travel time at full speed in frames, with half as much again as slack, plus a second for
        // speeding up and braking. For a 24 m path at 3.5 m/s that is 617 + 60 = 677 frames.
        const int maxFrames = static_cast<int>(length / c.speed * 60.0f * 1.5f) + 60;
        int frames = 0;
        float topSpeed = 0.0f;
        Quat lastRotation = agent->transform().rotation();
        for (; frames < maxFrames; ++frames) {
            f.app.StepFrames(1);
            Vec3 p = agent->transform().position();
            ASSERT_FALSE(InsideWall(p)) << "frame " << frames;
            EXPECT_NEAR(p.y, 0.0f, 0.1f);
            topSpeed = std::max(topSpeed, glm::length(agent->velocity()));
            Quat now = agent->transform().rotation();
            // The angle between two unit quaternions is 2 acos |dot|. The absolute value is needed
            // because q and -q are the same rotation, and the min keeps a dot rounded above 1 from
            // turning acos into NaN.
            float turned = 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(now, lastRotation))));
            EXPECT_LE(turned * kRad2Deg, 360.0f / 60.0f + 0.5f);
            lastRotation = now;
            // The agent starts from rest, so zero velocity counts as arrival only after the first
            // frame.
            if (frames > 0 && agent->velocity() == Vec3(0.0f)) break;
        }
        ASSERT_LT(frames, maxFrames) << "never arrived";
        EXPECT_LE(topSpeed, c.speed + 1e-3f);
        float left = FlatDistance(agent->transform().position(), target);
        EXPECT_NEAR(left, c.stoppingDistance, 0.05f);
        EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.01f);
        // Arriving does not drop the path; it stays until something replaces or invalidates it.
        EXPECT_TRUE(agent->hasPath());
        // It faces where it was going: towards the target from round the wall's end.
        Vec3 lastLeg = glm::normalize(target - agent->transform().position());
        // With a stopping distance of 0 the agent stands on the target, and the leftover offset is
        // too small to give a meaningful direction.
        if (c.stoppingDistance > 0) {
            EXPECT_GT(glm::dot(agent->transform().forward(), lastLeg), 0.9f);
        }
    }
}

TEST(NavAgent, SpeedsUpAndBrakesAtItsAcceleration) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 30, 10);
    f.Build();
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    agent->speed = 4.0f;
    agent->acceleration = 2.0f;
    ASSERT_TRUE(agent->SetDestination({28, 0, 5}));
    // From rest at 2 m/s², half a second in it walks at about 1 m/s.
    f.app.StepFrames(30);
    EXPECT_NEAR(glm::length(agent->velocity()), 1.0f, 0.1f);
    // Braking from 4 m/s at 2 m/s² takes 4 m: a metre short it is down to about 2 m/s.
    for (int i = 0; i < 1200 && agent->remainingDistance() > 1.0f; ++i) f.app.StepFrames(1);
    EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 0.2f);
}

TEST(NavAgent, UnreachableTargetWalksToTheEdgeAndHoldsStill) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    AddFloor(f.source, 14, 0, 24, 10);
    f.Build();
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({8, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // A partial path still returns true, because there is something to walk. The call returns
    // false only when the status is Invalid, as for the target at x 200, far from both islands.
    ASSERT_TRUE(agent->CalculatePath({20, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_FALSE(agent->CalculatePath({200, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_FALSE(agent->hasPath());  // asking about paths does not walk them

    ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    f.app.StepFrames(300);
    // The mesh ends a little short of the floor's edge at x 10, so the agent comes to rest between
    // 9 and 10.
    EXPECT_LE(agent->transform().position().x, 10.0f);
    EXPECT_GE(agent->transform().position().x, 9.0f);
    // Standing still, the remaining distance does not flicker (workers compare it exactly).
    float remaining = agent->remainingDistance();
    f.app.StepFrames(30);
    EXPECT_EQ(agent->remainingDistance(), remaining);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
}

TEST(NavAgent, RepathsWhenAWallRisesInItsWay) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 20, 20);
    f.Build();
    NavMeshAgent* agent = MakeAgent({5, 0, 5});
    ASSERT_TRUE(agent->SetDestination({15, 0, 5}));
    EXPECT_NEAR(PathLength(agent->corners()), 10.0f, 0.1f);
    f.app.StepFrames(20);

    AddBox(f.source, {9, 0, 0}, {11, 3, 15});
    // No new SetDestination follows. The agent has to notice the changed mesh by itself within the
    // next frame, and 15 m lies between the old straight route of 10 m and the detour.
    ASSERT_TRUE(f.data.Update(f.source, f.settings).changed);
    f.app.StepFrames(1);
    EXPECT_GT(PathLength(agent->corners()), 15.0f);
    for (int i = 0; i < 900 && agent->remainingDistance() > 0.01f; ++i) {
        f.app.StepFrames(1);
        ASSERT_FALSE(InsideWall(agent->transform().position()));
    }
    EXPECT_LT(FlatDistance(agent->transform().position(), Vec3(15, 0, 5)), 0.05f);
}

TEST(NavAgent, FollowsTheGroundDownWhenTheMeshIsRebuiltLower) {
    // Digging sinks the terrain under walking workers.
    NavFixture f;
    AddFloor(f.source, 0, 0, 20, 10);
    f.Build();
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    ASSERT_TRUE(agent->SetDestination({18, 0, 5}));
    f.app.StepFrames(30);
    // Update takes the whole source, not a difference, so the old floor is cleared first.
    // Otherwise both heights would be in the mesh.
    f.source.Clear();
    AddFloor(f.source, 0, 0, 20, 10, -0.6f);
    f.data.Update(f.source, f.settings);
    f.app.StepFrames(1);
    EXPECT_NEAR(agent->transform().position().y, -0.6f, 0.25f);
    for (int i = 0; i < 600 && agent->remainingDistance() > 0.01f; ++i) f.app.StepFrames(1);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(18, -0.6f, 5)), 0.25f);
}

TEST(NavAgent, HoldsStillWhileItsMeshIsGoneAndWalksOnWhenItIsBack) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 20, 10);
    f.Build();
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    ASSERT_TRUE(agent->SetDestination({18, 0, 5}));
    f.app.StepFrames(30);
    // This only unregisters the mesh; the fixture keeps the data, so the same object can be added
    // again below.
    NavWorld::Get().RemoveMesh(&f.data);
    // Gives the agent one frame to notice the loss before its position is recorded. From then on
    // it has to match exactly.
    f.app.StepFrames(1);
    const Vec3 held = agent->transform().position();
    f.app.StepFrames(30);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform().position(), held);

    NavWorld::Get().AddMesh(&f.data);
    // Waits on the position and not on remainingDistance, which reads 0 without a path, as the
    // empty mesh test below shows, and could end the loop before the first step.
    for (int i = 0; i < 600 && FlatDistance(agent->transform().position(), {18, 0, 5}) > 0.01f; ++i)
        f.app.StepFrames(1);
    EXPECT_LT(FlatDistance(agent->transform().position(), {18, 0, 5}), 0.01f);
}

TEST(NavAgent, WarpAndOutsideMovesPutItBackOnTheMesh) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    AddFloor(f.source, 14, 0, 24, 10);
    f.Build();
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    // The object is held this far above the mesh, so on a floor at height 0 it stands at y 1.
    agent->baseOffset = 1.0f;
    f.app.StepFrames(1);
    EXPECT_NEAR(agent->transform().position().y, 1.0f, 0.25f);
    ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    // Put onto the other island, the same destination becomes reachable.
    ASSERT_TRUE(agent->Warp({16, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    // The y of 1 matches baseOffset, so the point below it lies on the first island. The agent
    // accepts the new place and replans from there, which makes the target unreachable again.
    agent->transform().SetPosition({5, 1, 5});  // moved by something else
    f.app.StepFrames(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    EXPECT_NEAR(agent->transform().position().x, 5.0f, 0.1f);
    // A warp with no mesh near its target fails and leaves the agent standing where it was.
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST(NavAgent, OnAnEmptyMeshItHasNoPathAndSaysSoOnce) {
    NavFixture f;
    // Nothing was added to the source, so this builds a mesh without polygons.
    f.Build();
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    LogCapture log;
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent->SetDestination({2, 0, 2}));
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({1, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_FALSE(agent->Warp({1, 0, 1}));
    f.app.StepFrames(10);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    // Two destinations, a warp and ten frames all run into the missing mesh, yet they share one
    // log line.
    EXPECT_EQ(log.Count("is not on a navigation mesh"), 1);
    // An agent counts while it is enabled, whether or not it stands on a mesh.
    EXPECT_EQ(NavMesh::AgentCount(), 1);
    agent->SetEnabled(false);
    EXPECT_EQ(NavMesh::AgentCount(), 0);
}

}  // namespace
}  // namespace siphon
