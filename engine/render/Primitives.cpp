/*
 * Builds small meshes in memory by filling vertex, normal, colour and index lists, handing them to
 * a new Mesh and then recalculating its bounds.
 */
#include "engine/render/Primitives.h"

#include <vector>

namespace siphon {

std::shared_ptr<Mesh> MakeCube(float size, Vec4 color) {
    const float h = size * 0.5f;
    // Each face: its outward normal and two axes along it, so that
    // (origin, +up, +right, ...) runs clockwise seen from outside.
    struct Face {
        Vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vec3> vertices, normals;
    std::vector<std::uint32_t> triangles;
    for (const Face& f : faces) {
        // Faces share no vertices, because each corner needs the normal of its own face for flat
        // shading. The second face therefore starts at base 4 and adds triangles 4, 5, 6 and 4, 6,
        // 7.
        auto base = static_cast<std::uint32_t>(vertices.size());
        Vec3 c = f.normal * h;
        // The corners run bottom left, top left, top right, bottom right. For the first face at
        // size 1 that is (-0.5, -0.5), (-0.5, 0.5), (0.5, 0.5), (0.5, -0.5), all at z -0.5.
        vertices.push_back(c - f.right * h - f.up * h);
        vertices.push_back(c - f.right * h + f.up * h);
        vertices.push_back(c + f.right * h + f.up * h);
        vertices.push_back(c + f.right * h - f.up * h);
        for (int i = 0; i < 4; ++i) normals.push_back(f.normal);
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>("Cube");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetColors(std::vector<Vec4>(vertices.size(), color));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakeQuad(float size, Vec4 color) {
    const float h = size * 0.5f;
    const std::vector<Vec3> vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 2, 3};
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    mesh->SetColors(std::vector<Vec4>(4, color));
    // Listed in vertex order, so v grows with y and (0, 0) sits at the lower left corner.
    mesh->SetUV(std::vector<Vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace siphon
