#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavSourceMesh.h"

namespace siphon {
namespace {

// The navigation cache keeps one mesh per collider of a planet (thousands of
// tiles) for as long as the planet stands: appending leaves no spare room.
TEST(NavSourceMesh, AppendedBoxesKeepTheirIndicesInExactlyTheirRoom) {
    std::vector<Vec3> corners(8, Vec3(0.0f));
    std::vector<int> indices;
    for (int t = 0; t < 12; ++t)
        for (int k = 0; k < 3; ++k) indices.push_back((t + k) % 8);
    NavSourceMesh mesh;
    mesh.Append(corners, indices);
    EXPECT_EQ(mesh.indices.size(), 36u);
    EXPECT_EQ(mesh.indices.capacity(), 36u);
    EXPECT_EQ(mesh.vertices.capacity(), 8u);
    mesh.AppendOriented(corners, indices);
    EXPECT_EQ(mesh.indices.size(), 72u);
    EXPECT_EQ(mesh.indices.capacity(), 72u);
}

}  // namespace
}  // namespace siphon
