/*
 * Turns a gem's look into a mesh, wraps that mesh with a material and physics settings in a piece
 * template, and repeats this for the thirteen values. The geometry is computed once per template;
 * the pieces stamped from it hold the same mesh and material.
 */
#include "content/planets/GemModels.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/ore/Ore.h"

namespace siphon {

std::shared_ptr<Mesh> GemMesh(const GemLook& look) {
    // Fewer than three facets would enclose no volume, so smaller counts, zero and negatives
    // included, become 3.
    const int k = std::max(3, look.facets);
    const float girdle = look.size * 0.5f, table = look.size * 0.28f;
    const float crown = look.size * 0.22f, pavilion = look.size * 0.42f;
    // Shift down so the middle of the height sits on the origin.
    const float lift = (pavilion - crown) * 0.5f;
    // The triangles below count on this order: 0 is the table centre, 1 to k the table ring, k + 1
    // to 2k the girdle, and 2k + 1 the tip.
    std::vector<Vec3> v;
    std::vector<Vec4> c;
    const Vec4 base = look.color;
    const Vec4 bright = glm::mix(base, Vec4(1.0f), 0.35f);
    const Vec4 deep = Vec4(Vec3(base) * 0.7f, base.a);
    v.push_back(Vec3(0.0f, crown + lift, 0.0f));  // table centre
    c.push_back(bright);
    for (int i = 0; i < k; ++i) {
        // The table ring turns half a facet against the girdle: kite-shaped crown facets.
        float a = 6.2831853f * (i + 0.5f) / k;
        v.push_back(Vec3(table * std::cos(a), crown + lift, table * std::sin(a)));
        c.push_back(bright);
    }
    for (int i = 0; i < k; ++i) {
        float a = 6.2831853f * i / k;
        v.push_back(Vec3(girdle * std::cos(a), lift, girdle * std::sin(a)));
        c.push_back(base);
    }
    v.push_back(Vec3(0.0f, lift - pavilion, 0.0f));  // pavilion point
    c.push_back(deep);
    const std::uint32_t tip = static_cast<std::uint32_t>(v.size() - 1);
    std::vector<std::uint32_t> t;
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t d) {
        // Clockwise seen from outside: the face's normal points away from the axis.
        Vec3 n = glm::cross(v[b] - v[a], v[d] - v[a]);
        // Taking off the lift measures the face's centre from the girdle's middle, a point inside
        // the solid. A normal pointing against that direction means the winding is reversed, and
        // swapping two corners turns it round.
        Vec3 mid = (v[a] + v[b] + v[d]) / 3.0f - Vec3(0.0f, lift, 0.0f);
        if (glm::dot(n, mid) < 0.0f) std::swap(b, d);
        t.insert(t.end(), {a, b, d});
    };
    for (int i = 0; i < k; ++i) {
        // The modulo closes the ring. With k = 8 the last step, i = 7, has ti = 8 and tn = 1, gi =
        // 16 and gn = 9.
        std::uint32_t ti = 1 + i, tn = 1 + (i + 1) % k;
        std::uint32_t gi = 1 + k + i, gn = 1 + k + (i + 1) % k;
        tri(0, ti, tn);    // table
        tri(ti, gn, tn);   // crown, upper
        tri(ti, gi, gn);   // crown, lower
        tri(gi, tip, gn);  // pavilion
    }
    auto mesh = std::make_shared<Mesh>(fmt::format("Gem{}", look.cost));
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

Template GemTemplate(const GemLook& look) {
    auto mesh = GemMesh(look);
    auto material = std::make_shared<Material>(fmt::format("Gem{}", look.cost));
    const int cost = look.cost;
    const float radius = look.size * 0.4f;
    // The lambda captures the shared pointers by value, so the mesh and material live at least as
    // long as the template.
    return Template(fmt::format("Gem{}", cost), [mesh, material, cost, radius](GameObject& root) {
        root.tag = Tags::kOre;
        root.layer = Layers::kOre;
        root.AddComponent<MeshRenderer>(mesh, material);
        root.AddComponent<SphereCollider>(radius);
        auto* body = root.AddComponent<Rigidbody>();
        body->SetMass(0.2f);
        body->SetDrag(0.3f);
        body->SetAngularDrag(0.5f);
        root.AddComponent<Ore>()->Cost = cost;
    });
}

std::array<Template, 13> GemTemplates(const std::array<GemLook, 13>& looks) {
    std::array<Template, 13> out;
    for (int k = 0; k < 13; ++k) {
        GemLook look = looks[k];
        // The slot decides the value, whatever cost the catalogue entry carries: index 0 becomes 1
        // and index 12 becomes 13. This keeps cost - 1 a valid lookup for users of the array.
        look.cost = k + 1;
        out[k] = GemTemplate(look);
    }
    return out;
}

}  // namespace siphon
