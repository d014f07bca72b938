/*
 * Tests updating navigation data in place from triangle lists, without colliders or a surface
 * component. The fixture's Build fills the data and registers it with the navigation world once;
 * later cases clear the source, refill it and call Update on the same data, and the static queries
 * see the result without registering again. The update reports show which tiles were built, kept
 * or removed.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav_test_helpers.h"

namespace siphon {
namespace {

using test::AddBox;
using test::AddFloor;
using test::AddTerrain;
using test::NavFixture;
using test::PathLength;

struct ChangeCase {
    const char* name;
    void (*before)(NavSourceMesh&);
    void (*after)(NavSourceMesh&);
    NavMeshPathStatus statusBefore, statusAfter;
    bool longerAfter;
};

// Two 10 x 10 floors joined by a 4 m bridge; a wall may stand across the first floor.
void Islands(NavSourceMesh& s) {
    // Leaves a gap from x = 10 to 14, which the bridge fills edge to edge.
    AddFloor(s, 0, 0, 10, 10);
    AddFloor(s, 14, 0, 24, 10);
}
void Bridged(NavSourceMesh& s) {
    Islands(s);
    AddFloor(s, 10, 3, 14, 7);
}
void BridgedWithWall(NavSourceMesh& s) {
    Bridged(s);
    // Stops at z = 8, so the last 2 m of the floor remain open as a way round.
    AddBox(s, {5, 0, 0}, {6, 3, 8});
}

TEST(NavUpdate, UpdatingAfterTheShapesChangedChangesThePath) {
    const ChangeCase cases[] = {
        {"bridge removed", Bridged, Islands, NavMeshPathStatus::Complete,
         NavMeshPathStatus::Partial, false},
        {"bridge laid", Islands, Bridged, NavMeshPathStatus::Partial, NavMeshPathStatus::Complete,
         true},
        {"wall raised", Bridged, BridgedWithWall, NavMeshPathStatus::Complete,
         NavMeshPathStatus::Complete, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavFixture f;
        c.before(f.source);
        f.Build();
        NavMeshPath path;
        NavMesh::CalculatePath({2, 0, 5}, {20, 0, 5}, path);
        EXPECT_EQ(path.status, c.statusBefore);
        float lengthBefore = PathLength(path.corners);

        // Append adds to what the source holds, so the old shapes have to go first or a removed
        // bridge would still be there.
        f.source.Clear();
        c.after(f.source);
        auto report = f.data.Update(f.source, f.settings);
        EXPECT_TRUE(report.ok);
        EXPECT_TRUE(report.changed);
        NavMesh::CalculatePath({2, 0, 5}, {20, 0, 5}, path);
        EXPECT_EQ(path.status, c.statusAfter);
        if (c.longerAfter) {
            // For the laid bridge the earlier path was partial and could not leave the first
            // floor, so at roughly 8 m it is far shorter than the full 18 m.
            EXPECT_GT(PathLength(path.corners), lengthBefore + 1.0f);
        }
    }
}

TEST(NavUpdate, OnlyTilesWhoseTrianglesChangedAreRebuilt) {
    NavFixture f;
    auto flat = [](float, float) { return 0.0f; };
    AddTerrain(f.source, 60.0f, 60, flat);
    auto first = f.Build();
    ASSERT_TRUE(first.ok);
    const int tiles = f.data.tileCount();
    ASSERT_GE(tiles, 9);
    EXPECT_EQ(first.tilesBuilt, tiles);

    // Identical triangles and settings must cost no tile builds at all.
    auto again = f.data.Update(f.source, f.settings);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.tilesBuilt, 0);

    // Dig a 2 x 2 m pit in the middle of one tile: that tile alone is rebuilt.
    f.source.Clear();
    // Vertices stand 1 m apart, so a 3 x 3 block of them drops by 1 m and the sloping sides reach
    // out to 7 and 11 on both axes.
    AddTerrain(f.source, 60.0f, 60, [](float x, float z) {
        return x >= 8 && x <= 10 && z >= 8 && z <= 10 ? -1.0f : 0.0f;
    });
    auto dug = f.data.Update(f.source, f.settings);
    EXPECT_TRUE(dug.changed);
    EXPECT_EQ(dug.tilesBuilt, 1);
    EXPECT_EQ(dug.tilesKept, tiles - 1);
    NavMeshPath path;
    // The straight diagonal runs across the pit, so the rebuilt tile must still connect with its
    // kept neighbours.
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {59, 0, 59}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);

    // Settings that change the grid rebuild everything.
    f.settings.cellSize = 0.25f;
    auto resized = f.data.Update(f.source, f.settings);
    EXPECT_EQ(resized.tilesKept, 0);
    EXPECT_GT(f.data.polygonCount(), 0);
}

TEST(NavUpdate, RemovingEverythingEmptiesTheMeshAndAgentsSeeIt) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    f.Build();
    NavMeshHit hit;
    // Shows that there was ground here first, so the failing query at the end means it was
    // removed.
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, 1.0f, hit));
    f.source.Clear();
    auto report = f.data.Update(f.source, f.settings);
    EXPECT_TRUE(report.changed);
    EXPECT_EQ(report.tilesRemoved, 1);
    EXPECT_EQ(f.data.polygonCount(), 0);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 1.0f, hit));
}

}  // namespace
}  // namespace siphon
