/*
 * Draws a soft round shadow as a flat disc that fades through its vertex alpha, so no texture is
 * needed. Each call to AddBlobShadow makes its own mesh and material, since radius and opacity are
 * baked into the vertices.
 */
#include "content/models/BlobShadow.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace siphon {

namespace {

constexpr int kSides = 24;

std::shared_ptr<Mesh> ShadowMesh(float radius, float opacity) {
    // Centre, a dark inner ring and a clear rim: the alpha blends between them.
    std::vector<Vec3> v{Vec3(0.0f)};
    // Colours run parallel to the positions, so both lists must grow in the same order.
    std::vector<Vec4> c{Vec4(0, 0, 0, opacity)};
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            // With opacity 0.5 the alpha goes from 0.5 at the centre to 0.4 at 55% of the radius,
            // then to 0 at the rim.
            const float r = radius * (ring == 0 ? 0.55f : 1.0f);
            v.push_back({std::cos(a) * r, 0.0f, std::sin(a) * r});
            c.push_back({0, 0, 0, ring == 0 ? opacity * 0.8f : 0.0f});
        }
    std::vector<std::uint32_t> t;
    for (std::uint32_t i = 0; i < kSides; ++i) {
        // The modulo closes the ring: for i = 23, a is 24 and b is 1. Adding kSides gives the
        // outer vertex at the same angle.
        const std::uint32_t a = 1 + i, b = 1 + (i + 1) % kSides;
        // One triangle to the centre and two for the outer band, all wound to face up.
        t.insert(t.end(), {0, b, a, a, b, b + kSides, a, b + kSides, a + kSides});
    }
    auto mesh = std::make_shared<Mesh>("BlobShadow");
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

GameObject* AddBlobShadow(Transform& parent, float radius, float opacity, float height) {
    GameObject* shadow = GameObject::Create("BlobShadow", &parent);
    shadow->transform().SetLocalPosition(Vec3(0.0f, height, 0.0f));
    auto material = std::make_shared<Material>("BlobShadow", Vec4(1.0f, 1.0f, 1.0f, 0.99f));
    material->transparent = true;  // blended over the soil, drawn after it
    material->unlit = true;
    material->smoothColors = true;  // the fade runs across each triangle
    shadow->AddComponent<MeshRenderer>(ShadowMesh(radius, opacity), material);
    return shadow;
}

}  // namespace siphon
