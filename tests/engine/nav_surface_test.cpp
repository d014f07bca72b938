/*
 * Checks that a navigation surface turns the scene's colliders into walkable ground and keeps up
 * when they change. Cases set up a fresh SurfaceScene, place boxes, build through the surface
 * component and then query the static NavMesh functions, so both the gathering of colliders and
 * the publishing of the mesh are exercised. Two of the tests are tables of lambdas without
 * captures, which is why a case reaches the objects it alters through its parameters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/nav_test_helpers.h"

namespace siphon {
namespace {

using test::PathLength;

// The application is a member, so it already exists when the constructor body runs; the physics
// service is added before the first object is created.
struct SurfaceScene {
    Application app;
    NavMeshSurface* surface = nullptr;

    SurfaceScene() {
        app.AddService(std::make_unique<PhysicsWorld>());
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    }
};

// The size is the full edge length and the center a world position: a center at y = -0.5 with
// height 1 puts the top at y = 0.
GameObject* Box(const char* name, Vec3 center, Vec3 size, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>(size);
    return go;
}

// Two 10 x 10 floors 1 m thick with their tops at y = 0, a bridge between
// them, and a wall kept deep below until a case raises it.
struct Level {
    GameObject* bridge;
    GameObject* wall;
    Level() {
        Box("Left", {5, -0.5f, 5}, {10, 1, 10});
        Box("Right", {19, -0.5f, 5}, {10, 1, 10});
        // Spans x 10 to 14, exactly the gap between the floors, and is the only way across.
        bridge = Box("Bridge", {12, -0.5f, 5}, {4, 1, 4});
        // Covers z 0 to 8 of a floor 10 m deep, so once raised it leaves a 2 m passage and forces
        // a detour instead of cutting the path.
        wall = Box("Wall", {5.5f, -40, 4}, {1, 3, 8});
    }
};

struct ChangeCase {
    const char* name;
    void (*change)(Level&, Application&);
    NavMeshPathStatus status;
    // Compared only when true; a partial path's length is not checked.
    bool longer;
};

TEST(NavSurface, UpdateFollowsCollidersThatMovedOrWentAway) {
    const ChangeCase cases[] = {
        {"wall raised onto the floor",
         [](Level& l, Application&) {
             // At 3 m tall and centered at 1.5 it stands from y = 0 to 3, right on the floor's
             // top.
             l.wall->transform().SetPosition({5.5f, 1.5f, 4});
         },
         NavMeshPathStatus::Complete, true},
        {"bridge deactivated", [](Level& l, Application&) { l.bridge->SetActive(false); },
         NavMeshPathStatus::Partial, false},
        {"bridge destroyed",
         [](Level& l, Application& app) {
             Destroy(l.bridge);
             // The frame lets the destruction run its course before the surface gathers colliders
             // again.
             app.StepFrames(1);
         },
         NavMeshPathStatus::Partial, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceScene scene;
        Level level;
        ASSERT_TRUE(scene.surface->BuildNavMesh());
        EXPECT_GT(NavMesh::PolygonCount(), 0);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {20, 0, 5}, path));
        ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
        float before = PathLength(path.corners);

        c.change(level, scene.app);
        ASSERT_TRUE(scene.surface->UpdateNavMesh());
        // Must come before the report and the path are read, so that both reflect the finished
        // update.
        scene.surface->WaitForUpdate();
        EXPECT_TRUE(scene.surface->lastReport().changed);
        NavMesh::CalculatePath({2, 0, 5}, {20, 0, 5}, path);
        EXPECT_EQ(path.status, c.status);
        if (c.longer) {
            // Straight across is 18 m; round the wall's end at z = 8 it is at least 4.2 + 1 +
            // 14.3, about 19.5 m.
            EXPECT_GT(PathLength(path.corners), before + 1.0f);
        }
    }
}

struct FilterCase {
    const char* name;
    // Runs after the platform exists but before the build, so the surface sees only the altered
    // state.
    void (*setUp)(GameObject& platform, NavMeshSurface& surface);
    bool walkable;
};

TEST(NavSurface, WalksOnlyOnSolidStillCollidersItIsAskedTo) {
    const FilterCase cases[] = {
        {"plain box", [](GameObject&, NavMeshSurface&) {}, true},
        {"trigger",
         [](GameObject& p, NavMeshSurface&) { p.GetComponent<BoxCollider>()->SetIsTrigger(true); },
         false},
        {"layer left out of the mask",
         [](GameObject& p, NavMeshSurface& s) {
             p.layer = 3;
             // Clears bit 3 alone, leaving every other layer in the mask.
             s.layerMask = ~(1u << 3);
         },
         false},
        {"layer in the mask",
         [](GameObject& p, NavMeshSurface& s) {
             p.layer = 3;
             s.layerMask = 1u << 3;
         },
         true},
        {"outside the collect root",
         [](GameObject&, NavMeshSurface& s) { s.collectRoot = GameObject::Create("Elsewhere"); },
         false},
        {"under the collect root",
         [](GameObject& p, NavMeshSurface& s) {
             auto* root = GameObject::Create("Ground");
             // The root has no collider of its own, so walkable ground can only come from the
             // child.
             p.transform().SetParent(&root->transform());
             s.collectRoot = root;
         },
         true},
        {"authored mesh wound downwards",
         [](GameObject& p, NavMeshSurface&) {
             // With the box off, the quad is the only possible ground.
             p.GetComponent<BoxCollider>()->SetEnabled(false);
             std::vector<Vec3> quad = {{-4, 0.5f, -4}, {-4, 0.5f, 4}, {4, 0.5f, 4}, {4, 0.5f, -4}};
             // The quad lies at local y = 0.5 on a platform at -0.5, so at world y = 0. Triangle
             // 0, 2, 1 has a normal along -y, yet the ground must still count as walkable.
             p.AddComponent<MeshCollider>(quad, std::vector<int>{0, 2, 1, 0, 3, 2});
         },
         true},
        {"collider disabled",
         [](GameObject& p, NavMeshSurface&) { p.GetComponent<BoxCollider>()->SetEnabled(false); },
         false},
        {"carries an agent", [](GameObject& p, NavMeshSurface&) { p.AddComponent<NavMeshAgent>(); },
         false},
        {"thrown about by physics",
         [](GameObject& p, NavMeshSurface&) { p.AddComponent<Rigidbody>(); }, false},
        {"moved by code",
         [](GameObject& p, NavMeshSurface&) { p.AddComponent<Rigidbody>()->SetIsKinematic(true); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceScene scene;
        GameObject* platform = Box("Platform", {50, -0.5f, 50}, {8, 1, 8});
        c.setUp(*platform, *scene.surface);
        scene.surface->BuildNavMesh();
        NavMeshHit hit;
        // Nothing else in the scene has a collider, so a hit within 1 m of the platform's top
        // center can only come from the platform.
        EXPECT_EQ(NavMesh::SamplePosition({50, 0, 50}, 1.0f, hit), c.walkable);
    }
}

TEST(NavSurface, EmptySceneBuildsAnEmptyMeshAndAgentsHaveNoPath) {
    SurfaceScene scene;
    // Having nothing to build from counts as success, with zero polygons.
    EXPECT_TRUE(scene.surface->BuildNavMesh());
    EXPECT_TRUE(scene.surface->UpdateNavMesh());
    EXPECT_EQ(scene.surface->polygonCount(), 0);
    EXPECT_EQ(NavMesh::PolygonCount(), 0);
    auto* agent = GameObject::Create("Worker")->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
    scene.app.StepFrames(5);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST(NavSurface, DisablingTheSurfaceTakesItsMeshOutOfTheWorld) {
    SurfaceScene scene;
    Box("Floor", {10, -0.5f, 5}, {20, 1, 10});
    scene.surface->BuildNavMesh();
    const int polygons = NavMesh::PolygonCount();
    ASSERT_GT(polygons, 0);
    scene.surface->SetEnabled(false);
    EXPECT_EQ(NavMesh::PolygonCount(), 0);
    scene.surface->SetEnabled(true);
    // The same count returns without another build call, so disabling must not lose the built
    // mesh.
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
}

}  // namespace
}  // namespace siphon
