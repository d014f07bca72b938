/*
 * Checks mesh rebuilds that run in the background while the game keeps stepping. The scene's slab
 * is raised, UpdateNavMesh starts a build, and the finished tiles replace the old ones together,
 * either during a later frame or inside WaitForUpdate. Until then queries and agents use the old
 * mesh. Changes made during a build are remembered as dirty tiles, and another UpdateNavMesh call
 * is needed to pick them up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace siphon {
namespace {

// A 40 x 10 m floor over two tiles (a tile is 19.2 m wide) and a slab lying
// deep below that a change lifts across the tile border, to x 14..24.
struct TwoTiles {
    Application app;
    NavMeshSurface* surface = nullptr;
    GameObject* slab = nullptr;

    TwoTiles() {
        // The physics world goes in first, so that it is already there when the colliders below
        // are added.
        app.AddService(std::make_unique<PhysicsWorld>());
        auto* floor = GameObject::Create("Floor");
        // The box is 1 m thick and centred at -0.5, which puts its top at height 0.
        floor->transform().SetPosition({20, -0.5f, 5});
        floor->AddComponent<BoxCollider>(Vec3(40, 1, 10));
        slab = GameObject::Create("Slab");
        slab->transform().SetPosition({19, -30, 5});
        slab->AddComponent<BoxCollider>(Vec3(10, 1, 10));
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    }
    // Centred at height 0, the 1 m thick slab sticks out 0.5 m above the floor. This moves only
    // the object; the mesh follows after the next update.
    void LiftSlab() { slab->transform().SetPosition({19, 0.0f, 5}); }
};

// Ground height under a point, or a large negative number when off the mesh.
float HeightAt(float x) {
    NavMeshHit hit;
    // Starting from y 2 with a reach of 3 m, the search covers the floor at 0 and the lifted slab
    // at 0.5, but not the slab in its lowered place.
    return NavMesh::SamplePosition({x, 2.0f, 5}, 3.0f, hit) ? hit.position.y : -100.0f;
}

bool Raised(float x) {
    // Halfway between the floor at 0 and the slab's top at 0.5. A point off the mesh reads -100
    // and so counts as not raised.
    return HeightAt(x) > 0.25f;
}

TEST(NavBackground, AgentsWalkTheOldMeshUntilTheNewOneIsSwappedInWhole) {
    TwoTiles scene;
    ASSERT_TRUE(scene.surface->BuildNavMesh());
    auto* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({2, 0, 2});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({38, 0, 2}));
    scene.app.StepFrames(10);

    scene.LiftSlab();
    ASSERT_TRUE(scene.surface->UpdateNavMesh());
    EXPECT_TRUE(scene.surface->updatePending());
    EXPECT_FALSE(Raised(16)) << "the old mesh stays until the new tiles are done";

    // Frame by frame both tiles show the slab, or neither does, and the agent keeps going.
    int pendingFrames = 0;
    float lastX = walker->transform().position().x;
    // The build runs in real time, so the limit is a clock and not a number of frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (scene.surface->updatePending() && std::chrono::steady_clock::now() < giveUp) {
        scene.app.StepFrames(1);
        // The tile border is at 19.2, so x 16 probes one tile and x 22 the other, both under the
        // slab. Differing answers would mean that one tile was swapped in before the other.
        ASSERT_EQ(Raised(16), Raised(22)) << "half of the rebuilt mesh was in use";
        // Counts frames that ended with the build still running. A fast build may leave none,
        // which is why the walking check further down depends on it.
        if (scene.surface->updatePending()) ++pendingFrames;
        // Gives the build real time to work. Without the pause the loop could run through many
        // simulated frames, and the agent might reach its goal before the swap.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ASSERT_FALSE(scene.surface->updatePending());
    EXPECT_TRUE(Raised(16));
    EXPECT_TRUE(Raised(22));
    EXPECT_EQ(scene.surface->lastReport().tilesBuilt, 2);
    EXPECT_TRUE(scene.surface->lastReport().ok);
    if (pendingFrames > 0) {
        EXPECT_GT(walker->transform().position().x, lastX) << "the agent walked the old mesh";
    }

    lastX = walker->transform().position().x;
    scene.app.StepFrames(30);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(walker->transform().position().x, lastX) << "the agent walks on after the swap";
}

TEST(NavBackground, ChangesMadeWhileARebuildRunsWaitForTheNextOne) {
    TwoTiles scene;
    ASSERT_TRUE(scene.surface->BuildNavMesh());
    scene.LiftSlab();
    scene.surface->UpdateNavMesh();
    auto* post = GameObject::Create("Post");
    post->transform().SetPosition({30, 0.5f, 5});
    post->AddComponent<BoxCollider>(Vec3(4, 1, 10));
    // The running build keeps the geometry it started with. The post shows up afterwards as a
    // dirty tile, not in the mesh.
    scene.surface->UpdateNavMesh();  // still building: the post waits
    scene.surface->WaitForUpdate();
    EXPECT_TRUE(Raised(16));
    EXPECT_FALSE(Raised(30));
    EXPECT_GT(scene.surface->dirtyTileCount(), 0);

    scene.surface->UpdateNavMesh();
    scene.surface->WaitForUpdate();
    EXPECT_TRUE(Raised(30));
    // The post covers x 28 to 32, entirely inside the second tile (19.2 to 38.4), so the first is
    // not built again.
    EXPECT_EQ(scene.surface->lastReport().tilesBuilt, 1);
}

TEST(NavBackground, NothingChangedStartsNoRebuild) {
    TwoTiles scene;
    ASSERT_TRUE(scene.surface->BuildNavMesh());
    const int polygons = NavMesh::PolygonCount();
    scene.app.StepFrames(3);
    // True means that nothing went wrong, not that a build was started.
    EXPECT_TRUE(scene.surface->UpdateNavMesh());
    EXPECT_FALSE(scene.surface->updatePending());
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
}

TEST(NavBackground, ADestroyedSurfaceWaitsForItsBuildAndLeavesNoMesh) {
    TwoTiles scene;
    ASSERT_TRUE(scene.surface->BuildNavMesh());
    scene.LiftSlab();
    scene.surface->UpdateNavMesh();
    // Destroys the surface in the middle of a build. The frames stepped afterwards give a late
    // result the chance to show up if the build had outlived its owner.
    DestroyImmediate(scene.surface->gameObject());
    EXPECT_EQ(NavMesh::PolygonCount(), 0);
    scene.app.StepFrames(2);
}

}  // namespace
}  // namespace siphon
