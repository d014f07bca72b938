/*
 * Stacks tubes, boxes and balls into the launch pad and the rocket, and returns the filled
 * builders for the caller to turn into meshes.
 */
#include "content/models/RocketModels.h"

#include <cmath>

#include "content/models/ModelParts.h"

namespace siphon {

MeshBuilder LaunchPadMesh() {
    MeshBuilder mesh;
    // The gantry arms end at z = -0.6, leaving 5 cm to a hull of radius 0.55 standing at the
    // centre.
    mesh.Tube(Vec3(0.0f), kUp, kLaunchPadDeck, 1.8f, 1.7f, 12, Hex(0x8a8f96))
        .Tube(Vec3(0.0f, kLaunchPadDeck, 0.0f), kUp, 0.02f, 0.9f, 0.9f, 12, Hex(0xf2c230))
        .Box(Vec3(0.0f, 2.3f, -1.45f), Vec3(0.14f, 2.1f, 0.14f), Hex(0xc0392b))
        .Box(Vec3(0.0f, 3.3f, -1.05f), Vec3(0.08f, 0.08f, 0.45f), Hex(0xc0392b))
        .Box(Vec3(0.0f, 1.8f, -1.05f), Vec3(0.08f, 0.08f, 0.45f), Hex(0xc0392b));
    return mesh;
}

MeshBuilder RocketMesh() {
    const Vec4 hull = Hex(0xeef1f5);
    const Vec4 red = Hex(0xd8283a);
    MeshBuilder mesh;
    mesh.Tube(Vec3(0.0f, 0.0f, 0.0f), kUp, 0.35f, 0.28f, 0.4f, 10, Hex(0x3a3f47))  // nozzle
        .Tube(Vec3(0.0f, 0.35f, 0.0f), kUp, 2.5f, 0.55f, 0.55f, 12, hull)
        .Tube(Vec3(0.0f, 2.85f, 0.0f), kUp, 0.25f, 0.55f, 0.5f, 12, red)
        .Tube(Vec3(0.0f, 3.1f, 0.0f), kUp, 1.1f, 0.5f, 0.0f, 12, hull)
        .Ball(Vec3(0.0f, 2.2f, 0.5f), 0.22f, 4, 8, Hex(0x5ce8ff), Vec3(1.0f, 1.0f, 0.4f));
    for (int k = 0; k < 3; ++k) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 3.0f;
        // Turning by a about y carries +z onto out, so the fin's 0.28 half depth runs radially
        // from 0.42 to 0.98, its root sunk 0.13 into the hull.
        const Vec3 out(std::sin(a), 0.0f, std::cos(a));
        const Quat turn = glm::angleAxis(a, kUp);
        mesh.Box(Vec3(0.0f, 0.75f, 0.0f) + out * 0.7f, Vec3(0.05f, 0.45f, 0.28f), red, turn);
    }
    return mesh;
}

}  // namespace siphon
