/*
 * Builds the rim's colliders as a ring of boxes round the y axis. AddRimWall first sorts the
 * mesh's steps into boxes by angle, noting the highest top and lowest foot for each, and then
 * places a wall box and a fence box wherever a step was found.
 */
#include "content/planets/RimWall.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace siphon {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kOverlap = 1.15f;  // neighbouring boxes overlap, so no seam opens between them

}  // namespace

int AddRimWall(GameObject& rim, const MeshArrays& rimMesh, GameObject& fence, RimWallShape shape) {
    // The rim is made of four corners per step round: inner foot, inner top, outer top, outer foot.
    const std::vector<Vec3>& v = rimMesh.vertices;
    const std::size_t steps = v.size() / 4;
    if (steps < 3) return 0;
    // A radius of zero or less is measured from the first inner foot.
    if (shape.innerRadius <= 0.0f) shape.innerRadius = glm::length(Vec2(v[0].x, v[0].z));
    const float r = shape.innerRadius;
    if (r <= 0.0f) return 0;
    // With r = 10 and boxLength = 2 this is 62.8 / 2, rounded up to 32 boxes.
    const int boxes = std::max(8, static_cast<int>(std::ceil(kTwoPi * r / shape.boxLength)));

    // Starting with top below foot marks a box that no step has reached; the last loop skips
    // those.
    std::vector<float> top(boxes, -1e30f), foot(boxes, 1e30f);
    for (std::size_t k = 0; k < steps; ++k) {
        const Vec3 innerFoot = v[4 * k], innerTop = v[4 * k + 1];
        float a = std::atan2(innerFoot.z, innerFoot.x);
        if (a < 0.0f) a += kTwoPi;
        // Rounding could bring an angle just under a full turn to `boxes` itself, hence the min.
        const int b = std::min(boxes - 1, static_cast<int>(a / kTwoPi * boxes));
        // A step sits on the border of two boxes at most: both take it.
        for (int d : {b, (b + 1) % boxes, (b + boxes - 1) % boxes}) {
            top[d] = std::max(top[d], innerTop.y);
            foot[d] = std::min(foot[d], innerFoot.y);
        }
    }

    // The chord of one box's arc, widened: about 1.96 m * 1.15 = 2.25 m for 32 boxes at r = 10.
    const float length = 2.0f * r * std::sin(kTwoPi / (2.0f * boxes)) * kOverlap;
    auto addBox = [&](GameObject& parent, const char* name, int b, float low, float high) {
        const float a = kTwoPi * (b + 0.5f) / boxes;
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        GameObject* box = GameObject::Create(fmt::format("{}{}", name, b), &parent.transform());
        box->tag = parent.tag;
        box->layer = parent.layer;
        box->transform().SetPosition(out * (r + 0.5f * shape.thickness) +
                                     Vec3(0.0f, 0.5f * (low + high), 0.0f));
        // Turns local z outwards, so the thickness is the box's z size.
        box->transform().SetRotation(LookRotation(out, kUp));
        box->AddComponent<BoxCollider>(Vec3(length, high - low, shape.thickness));
    };
    int made = 0;
    for (int b = 0; b < boxes; ++b) {
        if (top[b] < foot[b]) continue;
        addBox(rim, "RimWall", b, foot[b] - shape.belowFloor, top[b]);
        addBox(fence, "RimFence", b, top[b], top[b] + shape.fenceHeight);
        ++made;
    }
    return made;
}

}  // namespace siphon
