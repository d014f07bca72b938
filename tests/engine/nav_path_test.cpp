/*
 * Builds meshes from small hand-made shapes and checks path queries, nearest-point queries and the
 * handling of bad input. A test fills the fixture's source and settings, builds, and then asks
 * through the global NavMesh functions, which see the fixture's mesh, or reads the mesh data
 * directly. Faulty triangles and settings are dropped or corrected with a log line and the rest
 * still builds, whereas an area too large to build is refused and leaves the mesh as it was.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav_test_helpers.h"

namespace siphon {
namespace {

using test::AddBox;
using test::AddDome;
using test::AddFloor;
using test::NavFixture;

// One query between two points with the status it should give; the name labels a failure.
struct StatusCase {
    const char* name;
    Vec3 from, to;
    NavMeshPathStatus status;
};

TEST(NavPath, StatusTellsCompletePartialAndInvalid) {
    // Two islands with a 4 m gap between them.
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    AddFloor(f.source, 14, 0, 24, 10);
    ASSERT_TRUE(f.Build().ok);
    ASSERT_GT(NavMesh::PolygonCount(), 0);

    const StatusCase cases[] = {
        {"same island", {2, 0, 5}, {8, 0, 5}, NavMeshPathStatus::Complete},
        {"across the gap", {2, 0, 5}, {20, 0, 5}, NavMeshPathStatus::Partial},
        {"back across the gap", {20, 0, 5}, {2, 0, 5}, NavMeshPathStatus::Partial},
        {"target far off the mesh", {2, 0, 5}, {100, 0, 100}, NavMeshPathStatus::Invalid},
        {"target high above the mesh", {2, 0, 5}, {5, 30, 5}, NavMeshPathStatus::Invalid},
        {"start off the mesh", {50, 0, 50}, {2, 0, 5}, NavMeshPathStatus::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        bool found = NavMesh::CalculatePath(c.from, c.to, path);
        EXPECT_EQ(path.status, c.status);
        // A partial path counts as found, so callers that need to reach the target have to check
        // the status as well.
        EXPECT_EQ(found, c.status != NavMeshPathStatus::Invalid);
        if (c.status == NavMeshPathStatus::Invalid) {
            EXPECT_TRUE(path.corners.empty());
            // An invalid path has no corners, so the checks on its first and last one below must
            // not run.
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_NEAR(path.corners.front().x, c.from.x, 0.3f);
        if (c.status == NavMeshPathStatus::Complete) {
            EXPECT_NEAR(glm::distance(path.corners.back(), c.to), 0.0f, 0.3f);
        } else {
            // It ends at the edge of the start's island, never on the far one.
            bool fromLeft = c.from.x < 12;
            EXPECT_TRUE(fromLeft ? path.corners.back().x <= 10.0f : path.corners.back().x >= 14.0f);
        }
    }
}

TEST(NavPath, SamplePositionFindsTheNearestPointWithinReach) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    f.Build();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1.5f, 5}, 2.0f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.25f);
    // Off to the side: the mesh ends agentRadius short of the floor's edge.
    ASSERT_TRUE(NavMesh::SamplePosition({11, 0, 5}, 3.0f, hit));
    EXPECT_LE(hit.position.x, 10.0f);
    EXPECT_GE(hit.position.x, 9.0f);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 5, 5}, 2.0f, hit));
    // The same hit object was filled by the successful queries above, so a failed one has to clear
    // the flag.
    EXPECT_FALSE(hit.hit);
    // A negative reach and a NaN coordinate are turned down like a miss.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, -1.0f, hit));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(NavMesh::SamplePosition({nan, 0, 5}, 2.0f, hit));
}

TEST(NavPath, PlanetDomeIsWalkableUpTo45Degrees) {
    // A dome of radius 20 down to 47 degrees from the top; walk over its crown
    // between points on 40-degree slopes.
    NavFixture f;
    AddDome(f.source, 20.0f, 47.0f);
    ASSERT_TRUE(f.Build().ok);
    // Gives a point on the dome from its angle down from the top and its angle around the vertical
    // axis. On a sphere the slope equals the first angle, so onDome(40, 0) is about (12.9, 15.3,
    // 0) on a 40-degree slope. The 20 has to match the radius given to AddDome.
    auto onDome = [](float polarDegrees, float azimuthDegrees) {
        float p = polarDegrees * kDeg2Rad, a = azimuthDegrees * kDeg2Rad;
        return Vec3(20 * std::sin(p) * std::cos(a), 20 * std::cos(p),
                    20 * std::sin(p) * std::sin(a));
    };
    NavMeshPath path;
    // The two azimuths are opposite each other, so the straight way leads over the crown.
    ASSERT_TRUE(NavMesh::CalculatePath(onDome(40, 0), onDome(40, 180), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Starts 3 degrees inside the 45-degree limit, which is about 1 m along the surface at this
    // radius.
    ASSERT_TRUE(NavMesh::CalculatePath(onDome(42, 90), onDome(5, 270), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST(NavPath, ShapesWoundEitherWayAreWalkedOnTop) {
    struct Case {
        const char* name;
        bool box, inward;
    };
    const Case cases[] = {{"box", true, false},
                          {"box wound inwards", true, true},
                          {"terrain facing up", false, false},
                          {"terrain facing down", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavFixture f;
        // Taller than an agent, so a box read inside out would offer its floor.
        if (c.box) {
            AddBox(f.source, {0, 0, 0}, {10, 3, 10}, c.inward);
        } else {
            std::vector<Vec3> v = {{0, 3, 0}, {0, 3, 10}, {10, 3, 10}, {10, 3, 0}};
            // Both lists describe the same two triangles. Swapping the last two corners of each
            // turns its normal from up to down: 0, 1, 2 faces up and 0, 2, 1 faces down.
            std::vector<int> up = {0, 1, 2, 0, 2, 3}, down = {0, 2, 1, 0, 3, 2};
            f.source.AppendOriented(v, c.inward ? down : up);
        }
        f.Build();
        NavMeshHit hit;
        // The reach of 0.5 m keeps this query to the top surface at 3 and the one below to height
        // 0, so neither can find the other's surface.
        ASSERT_TRUE(NavMesh::SamplePosition({5, 3, 5}, 0.5f, hit));
        EXPECT_NEAR(hit.position.y, 3.0f, 0.25f);
        EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 0.5f, hit));
    }
}

TEST(NavPath, EmptySourceBuildsAnEmptyMesh) {
    NavFixture f;
    auto report = f.Build();
    // Having nothing to build is a success with no tiles, not a failure.
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(f.data.polygonCount(), 0);
    EXPECT_EQ(f.data.tileCount(), 0);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10.0f, hit));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST(NavPath, BadTrianglesAreSkippedWithALogLineAndTheRestBuilds) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Index of the first vertex appended below; it has to be read before the insert.
    int base = static_cast<int>(f.source.vertices.size());
    // One NaN, one infinite and one finite but far too large coordinate.
    f.source.vertices.insert(f.source.vertices.end(), {{nan, 0, 0}, {inf, 0, 1}, {1e9f, 0, 0}});
    // Five bad triangles: three use one bad vertex each together with two good ones, one has an
    // index past the end, and one has a negative index.
    f.source.indices.insert(f.source.indices.end(),
                            {base, 0, 1, base + 1, 0, 1, base + 2, 0, 1, 0, 1, 999, -5, 0, 1});
    LogCapture log;
    auto report = f.Build();
    EXPECT_TRUE(log.Contains("skipped 5 triangles"));
    EXPECT_TRUE(report.ok);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({2, 0, 2}, {8, 0, 8}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The same bad input again is not logged again.
    log.Clear();
    // The source is unchanged since the build, so a surface updated over and over does not repeat
    // the message.
    f.data.Update(f.source, f.settings);
    EXPECT_FALSE(log.Contains("skipped"));
}

TEST(NavPath, OutOfRangeSettingsAreFixedAndLogged) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    // Three settings outside their ranges, each of which has to be named in the log.
    f.settings.cellSize = -1.0f;
    f.settings.agentMaxSlope = 120.0f;
    f.settings.tileSize = 0;
    LogCapture log;
    EXPECT_TRUE(f.Build().ok);
    EXPECT_TRUE(log.Contains("cellSize"));
    EXPECT_TRUE(log.Contains("agentMaxSlope"));
    EXPECT_TRUE(log.Contains("tileSize"));
    // The mesh keeps the corrected settings, and a bad cellSize falls back to its default.
    EXPECT_EQ(f.data.settings().cellSize, NavMeshBuildSettings{}.cellSize);
    EXPECT_GT(f.data.polygonCount(), 0);
}

TEST(NavPath, AreaTooLargeKeepsThePreviousMesh) {
    NavFixture f;
    AddFloor(f.source, 0, 0, 10, 10);
    f.Build();
    int polygons = f.data.polygonCount();
    // Adds a floor 200 km on a side. The small floor stays in the source, but the whole update is
    // refused, not just the new part.
    AddFloor(f.source, -100000, -100000, 100000, 100000, -5);
    LogCapture log;
    EXPECT_FALSE(f.data.Update(f.source, f.settings).ok);
    EXPECT_TRUE(log.Contains("keeping the previous mesh"));
    EXPECT_EQ(f.data.polygonCount(), polygons);
    // A full rebuild is refused in the same way and must not throw the old mesh away first.
    EXPECT_FALSE(f.data.Rebuild(f.source, f.settings).ok);
    EXPECT_EQ(f.data.polygonCount(), polygons);
}

}  // namespace
}  // namespace siphon
