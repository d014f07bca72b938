/*
 * Assembles the worker and station models from coloured primitives chained onto a MeshBuilder.
 * Each function fills its own builder and returns it by value, so neither keeps state between
 * calls.
 */
#include "content/models/WorkerModels.h"

#include "content/models/ModelParts.h"

namespace siphon {

MeshBuilder WorkerMesh(int index) {
    const Vec4 overalls = Hex(0x2f5fb3), skin = Hex(0xe0b48a), boots = Hex(0x3a2a1e);
    // Just 2 picks yellow; 1 and every other value, 0 or 3 included, get orange, so no index is
    // refused.
    const Vec4 hat = index == 2 ? Hex(0xffd23c) : Hex(0xff7a1c);
    MeshBuilder m;
    // Paired limbs differ only in the sign of x. The chest patch and hat brim have positive z, the
    // facing side, while the crate at z -0.26 goes on the back.
    m.Box(Vec3(-0.11f, 0.2f, 0.0f), Vec3(0.08f, 0.2f, 0.09f), overalls)
        .Box(Vec3(0.11f, 0.2f, 0.0f), Vec3(0.08f, 0.2f, 0.09f), overalls)
        .Box(Vec3(-0.11f, 0.04f, 0.03f), Vec3(0.09f, 0.04f, 0.13f), boots)
        .Box(Vec3(0.11f, 0.04f, 0.03f), Vec3(0.09f, 0.04f, 0.13f), boots)
        .Box(Vec3(0.0f, 0.6f, 0.0f), Vec3(0.23f, 0.22f, 0.14f), overalls)
        .Box(Vec3(0.0f, 0.66f, 0.145f), Vec3(0.12f, 0.1f, 0.01f), Hex(0xff7a1c))
        .Box(Vec3(-0.3f, 0.58f, 0.02f), Vec3(0.06f, 0.2f, 0.06f), overalls)
        .Box(Vec3(0.3f, 0.58f, 0.02f), Vec3(0.06f, 0.2f, 0.06f), overalls)
        .Ball(Vec3(0.0f, 0.98f, 0.0f), 0.16f, 4, 8, skin)
        .Tube(Vec3(0.0f, 1.04f, 0.0f), kUp, 0.1f, 0.2f, 0.16f, 10, hat)
        .Box(Vec3(0.0f, 1.05f, 0.12f), Vec3(0.16f, 0.015f, 0.08f), hat)
        // The crate the stack rides in.
        .Box(Vec3(0.0f, 0.62f, -0.26f), Vec3(0.22f, 0.2f, 0.1f), Hex(0x8a5a2b));
    return m;
}

MeshBuilder WorkerStationMesh() {
    const Vec4 wood = Hex(0x9a6b3f), roof = Hex(0x2f5fb3), sign = Hex(0xff7a1c);
    MeshBuilder m;
    // The hut stands at z -0.5 and the bench at 0.35. The white panel is thinner than the sign, so
    // it is set 0.05 forward of it; at the same z the sign would swallow it.
    m.Tube(Vec3(0.0f), kUp, 0.1f, 1.0f, 0.95f, 10, Hex(0x2e3d4f))
        .Box(Vec3(0.0f, 0.7f, -0.5f), Vec3(0.7f, 0.6f, 0.3f), wood)
        .Box(Vec3(0.0f, 1.38f, -0.5f), Vec3(0.8f, 0.08f, 0.42f), roof)
        .Box(Vec3(0.0f, 1.7f, -0.5f), Vec3(0.35f, 0.22f, 0.04f), sign)
        .Box(Vec3(0.0f, 1.7f, -0.45f), Vec3(0.05f, 0.15f, 0.02f), Hex(0xffffff))
        .Box(Vec3(0.0f, 0.3f, 0.35f), Vec3(0.6f, 0.05f, 0.15f), wood);
    return m;
}

}  // namespace siphon
