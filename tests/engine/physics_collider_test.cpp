#include <gtest/gtest.h>

#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

using test::MakeBox;
using test::PhysicsApp;

// Every triangle faces out: its normal points away from the shape's centre,
// and the triangles close the surface (each edge is shared by two of them).
void ExpectClosedOutwardMesh(const Collider& c, int expectedTriangles) {
    std::vector<Vec3> v;
    std::vector<int> idx;
    v.push_back(Vec3(99.0f));  // indices must account for what is already listed
    c.AppendWorldTriangles(v, idx);
    ASSERT_EQ(idx.size() % 3, 0u);
    EXPECT_EQ(static_cast<int>(idx.size() / 3), expectedTriangles);
    Vec3 centre = c.bounds().center();
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        Vec3 a = v[idx[t]], b = v[idx[t + 1]], d = v[idx[t + 2]];
        EXPECT_GE(idx[t], 1);
        Vec3 n = glm::cross(b - a, d - a);
        EXPECT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << t / 3;
        EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f - centre), 0.0f) << "inward triangle " << t / 3;
        for (int e = 0; e < 3; ++e) ++edges[{idx[t + e], idx[t + (e + 1) % 3]}];
    }
    for (auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge used twice the same way";
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "open edge";
    }
}

TEST(PhysicsColliders, WorldTrianglesCloseTheShapeAndFaceOut) {
    PhysicsApp w;
    GameObject* box = MakeBox("Box", {1, 2, 3}, {2, 1, 0.5f});
    box->transform().SetEulerAngles({10, 30, 50});
    ExpectClosedOutwardMesh(*box->GetComponent<BoxCollider>(), 12);

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({-2, 0, 1});
    ball->AddComponent<SphereCollider>(0.7f);
    // Balls are 6 bands of 8 slices: fans of 8 at the poles, quads between.
    ExpectClosedOutwardMesh(*ball->GetComponent<SphereCollider>(), 80);

    for (int axis = 0; axis < 3; ++axis) {
        GameObject* cap = GameObject::Create("Capsule");
        cap->transform().SetEulerAngles({0, 0, 20});
        cap->AddComponent<CapsuleCollider>(0.4f, 2.0f, axis);
        // The same ball cut at its equator, with one more band of quads between.
        ExpectClosedOutwardMesh(*cap->GetComponent<CapsuleCollider>(), 96);
    }
}

TEST(PhysicsColliders, BoxTrianglesSitWhereTheTransformPutsThem) {
    PhysicsApp w;
    GameObject* parent = GameObject::Create("Set");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* tile = MakeBox("Tile", {11, 1, 0}, {0.5f, 0.5f, 0.5f}, &parent->transform());
    std::vector<Vec3> v;
    std::vector<int> idx;
    tile->GetComponent<BoxCollider>()->AppendWorldTriangles(v, idx);
    Vec3 lo(1e9f), hi(-1e9f);
    for (Vec3 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Side 0.5 under a parent scaled twice: 1 m across, centred on the tile.
    EXPECT_NEAR(lo.x, 10.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 11.5f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 1.5f, 1e-4f);
}

TEST(PhysicsColliders, MeshColliderDropsBadTrianglesAndKeepsTheRest) {
    PhysicsApp w;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, 1, 0});
    std::vector<Vec3> verts = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Second triangle points past the vertex list, the last one is cut short.
    auto* mesh =
        ground->AddComponent<MeshCollider>(verts, std::vector<int>{0, 3, 2, 0, 2, 9, 0, 2});
    EXPECT_EQ(mesh->triangleCount(), 1);
    std::vector<Vec3> v;
    std::vector<int> idx;
    mesh->AppendWorldTriangles(v, idx);
    ASSERT_EQ(idx.size(), 3u);
    EXPECT_NEAR(v[idx[0]].y, 1.0f, 1e-6f);
    EXPECT_GT(glm::cross(v[idx[1]] - v[idx[0]], v[idx[2]] - v[idx[0]]).y, 0.0f);
}

TEST(PhysicsColliders, WorldListsEnabledCollidersOnly) {
    PhysicsApp w;
    GameObject* a = MakeBox("A", {0, 0, 0});
    GameObject* b = MakeBox("B", {3, 0, 0});
    EXPECT_EQ(w.physics->AllColliders().size(), 2u);
    b->SetActive(false);
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(w.physics->AllColliders().empty());
    b->SetActive(true);
    int seen = 0;
    w.physics->ForEachCollider([&](Collider* c) { seen += c->gameObject() == b ? 1 : 100; });
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace siphon
