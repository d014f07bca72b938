/*
 * Cuts boxes, tubes and balls into triangles and collects them until a mesh is wanted. The shape
 * methods all go through Triangle, which fixes the winding and appends position, normal and colour
 * together, so the three arrays keep equal lengths. Triangles share no vertices, which gives the
 * flat shading. Build turns what has been gathered so far into a new Mesh and leaves the builder
 * as it was.
 */
#include "content/models/LowPoly.h"

#include <algorithm>
#include <cmath>

namespace siphon {

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec4 color) {
    Vec3 n = glm::cross(b - a, c - a);
    // Clockwise seen from the front means the cross product points out of the part.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        // Swapping two corners reverses the winding; the normal is flipped along with it so that
        // the two still agree.
        std::swap(b, c);
        n = -n;
    }
    float len = glm::length(n);
    // A triangle with no area has no direction of its own, so it gets kUp instead of a division by
    // zero.
    n = len > 1e-12f ? n / len : kUp;
    for (Vec3 v : {a, b, c}) {
        vertices_.push_back(v);
        normals_.push_back(n);
        colors_.push_back(color);
    }
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 half, Vec4 color, Quat rotation) {
    auto corner = [&](int i) {
        // The bits of i pick the signs for x, y and z: corner 5 is binary 101, hence (+1, -1, +1).
        Vec3 s{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        return center + rotation * (s * half);
    };
    // Each face as four corner indices in order around it.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        Triangle(corner(f[0]), corner(f[1]), corner(f[2]), center, color);
        Triangle(corner(f[0]), corner(f[2]), corner(f[3]), center, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Tube(Vec3 base, Vec3 axis, float length, float r0, float r1, int sides,
                               Vec4 color) {
    sides = std::max(3, sides);
    float axisLen = glm::length(axis);
    Vec3 a = axisLen > 1e-6f ? axis / axisLen : kUp;
    // The helper must not be nearly parallel to the axis, or the cross product below shrinks
    // towards zero and cannot be normalised; an almost vertical axis therefore uses kRight.
    Vec3 helper = std::fabs(a.y) < 0.9f ? kUp : kRight;
    Vec3 u = glm::normalize(glm::cross(helper, a));
    Vec3 v = glm::cross(a, u);
    Vec3 top = base + a * length;
    Vec3 inside = base + a * (length * 0.5f);
    auto ring = [&](Vec3 c, float r, int i) {
        float ang = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
        return c + (u * std::cos(ang) + v * std::sin(ang)) * r;
    };
    for (int i = 0; i < sides; ++i) {
        Vec3 b0 = ring(base, r0, i), b1 = ring(base, r0, i + 1);
        Vec3 t0 = ring(top, r1, i), t1 = ring(top, r1, i + 1);
        // A radius of 0 collapses that ring to a point, so its cap and the side triangle with two
        // corners on it are skipped. With 4 sides a cone makes 8 triangles and a full frustum 16.
        if (r0 > 0.0f) Triangle(b0, b1, t0, inside, color);
        if (r1 > 0.0f) Triangle(b1, t1, t0, inside, color);
        if (r0 > 0.0f) Triangle(base, b0, b1, inside, color);
        if (r1 > 0.0f) Triangle(top, t0, t1, inside, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ball(Vec3 center, float radius, int rings, int sides, Vec4 color,
                               Vec3 scale) {
    rings = std::max(2, rings);
    sides = std::max(3, sides);
    auto point = [&](int ring, int side) {
        float theta = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        float phi = 2.0f * 3.14159265f * static_cast<float>(side) / static_cast<float>(sides);
        Vec3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return center + p * scale * radius;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s), d = point(r + 1, s + 1);
            // The points of the first ring all fall on one pole and those of the last on the
            // other, so a band touching a pole needs one triangle per side: 3 rings and 7 sides
            // give 7 + 14 + 7 = 28.
            if (r > 0) Triangle(a, b, c, center, color);
            if (r < rings - 1) Triangle(b, d, c, center, color);
        }
    }
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    std::vector<std::uint32_t> indices(vertices_.size());
    // Vertices were appended in drawing order, three per triangle, so the index list just counts
    // up.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh->SetTriangles(indices);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace siphon
