/*
 * Checks the CPU side of drawing: which material a renderer uses, and what a mesh reports about
 * its own data. Renderers start on a shared material and switch to a private copy once they ask to
 * change it. Meshes carry separate version counters for positions and layout, which must rise only
 * for the matching kind of change. The rest covers index and normal checks, winding and rotated
 * bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace siphon {
namespace {

TEST(Materials, OwnCopyIsMadeOnFirstUseSoOtherRenderersKeepTheShared) {
    Application app;
    auto rock = std::make_shared<Material>("Rock", Vec4(0.5f, 0.4f, 0.3f, 1.0f));
    rock->transparent = true;
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(MakeCube(), rock);
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(MakeCube(), rock);
    EXPECT_EQ(a->drawnMaterial(), rock.get());

    // Calling material() makes the copy, so the alpha of 0.25 lands there and rock stays at 1.0
    // for b.
    a->material()->color.a = 0.25f;  // the camera fades the blocker
    EXPECT_NE(a->drawnMaterial(), rock.get());
    EXPECT_TRUE(a->drawnMaterial()->Blended());
    EXPECT_EQ(a->material(), a->drawnMaterial());  // the same copy from then on
    EXPECT_EQ(rock->color.a, 1.0f);
    EXPECT_EQ(b->drawnMaterial(), rock.get());
    EXPECT_FALSE(b->drawnMaterial()->Blended());  // transparent, but at full opacity

    // Assigning a shared material drops the private copy, so the faded alpha goes with it.
    a->SetSharedMaterial(rock);
    EXPECT_EQ(a->drawnMaterial(), rock.get());
}

TEST(Meshes, ChangedPositionsAloneLeaveTheLayoutAlone) {
    auto mesh = MakeQuad();
    const auto layout = mesh->layoutVersion();
    auto positions = mesh->positionsVersion();

    std::vector<Vec3> v = mesh->vertices();
    v[0].y -= 0.2f;
    mesh->SetVertices(v);
    EXPECT_GT(mesh->positionsVersion(), positions);
    EXPECT_EQ(mesh->layoutVersion(), layout);

    positions = mesh->positionsVersion();
    mesh->MutableVertices()[1].y -= 0.2f;
    // Writing through MutableVertices is done in place, so the caller follows it with this call to
    // announce the change.
    mesh->MarkPositionsDirty();
    EXPECT_GT(mesh->positionsVersion(), positions);
    EXPECT_EQ(mesh->layoutVersion(), layout);

    // Three vertices instead of four change the buffer size, which counts as a layout change.
    v.pop_back();
    mesh->SetVertices(v);
    EXPECT_GT(mesh->layoutVersion(), layout);
}

TEST(Meshes, ProblemsThatWouldReadPastTheBuffersAreNamed) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> triangles;
        int normals;
        const char* fragment;  // empty: drawable
    };
    const Case cases[] = {
        {"good", {0, 1, 2, 0, 2, 3}, 4, ""},
        {"partial triangle", {0, 1, 2, 3}, 4, "whole number of triangles"},
        {"index past the end", {0, 1, 4}, 4, "index 4 past the last of 4"},
        {"short normals", {0, 1, 2}, 3, "3 normals for 4 vertices"},
        {"no normals is fine", {0, 1, 2}, 0, ""},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        // Four vertices make 3 the highest valid index, so {0, 1, 4} is one past the end. Normals
        // must number four or none.
        mesh.SetVertices(std::vector<Vec3>(4, Vec3(0.0f)));
        mesh.SetNormals(std::vector<Vec3>(static_cast<std::size_t>(c.normals), kUp));
        mesh.SetTriangles(c.triangles);
        std::string problem = mesh.Problem();
        if (*c.fragment == '\0') {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.fragment), std::string::npos) << c.what << ": " << problem;
        }
    }
}

TEST(Meshes, NormalsFaceTheClockwiseSideAndBoundsFollowRotation) {
    auto quad = MakeQuad(2.0f);
    quad->RecalculateNormals();
    for (const Vec3& n : quad->normals())
        EXPECT_NEAR(glm::distance(n, Vec3(0, 0, -1)), 0.0f, 1e-6f);

    // A quarter turn about the up axis sends x to -z and z to x. The centre (1, 0, 0) becomes (0,
    // 0, -1), and the extents (2, 1, 0.5) become (0.5, 1, 2), staying positive.
    Bounds box{{1, 0, 0}, {2, 1, 0.5f}};
    Mat4 turn = glm::mat4_cast(AngleAxis(90.0f, kUp));
    Bounds turned = box.Transformed(turn);
    EXPECT_NEAR(turned.center.z, -1.0f, 1e-5f);
    EXPECT_NEAR(turned.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.extents.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace siphon
