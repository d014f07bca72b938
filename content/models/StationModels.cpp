/*
 * Assembles the selling station, its conveyor, the cash pad and the bill from plain boxes and
 * tubes. The mesh functions only fill and return a builder, leaving material and placement to the
 * caller; CashBillTemplate alone goes on to build the mesh and pair it with a material.
 */
#include "content/models/StationModels.h"

#include "content/models/ModelParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace siphon {

MeshBuilder SellingStationMesh() {
    MeshBuilder m;
    const Vec4 wall = Hex(0x3f8fd8), trim = Hex(0xf2f2f2), roof = Hex(0x2a5f9e);
    const Vec4 steel = Hex(0x8a96a3), dark = Hex(0x2b3138), gold = Hex(0xffd34d);
    m.Box(Vec3(0.0f, 0.75f, 0.0f), Vec3(1.1f, 0.75f, 0.9f), wall);
    m.Box(Vec3(0.0f, 1.55f, 0.0f), Vec3(1.2f, 0.08f, 1.0f), trim);
    m.Box(Vec3(0.0f, 1.7f, -0.2f), Vec3(1.0f, 0.1f, 0.7f), roof);
    // The hopper that swallows the pieces, open towards the front.
    m.Tube(Vec3(0.0f, 1.7f, 0.35f), kUp, 0.45f, 0.3f, 0.55f, 8, steel);
    m.Tube(Vec3(0.0f, 2.12f, 0.35f), kUp, 0.06f, 0.56f, 0.56f, 8, dark);
    // The serving hatch and a gold sign over it.
    m.Box(Vec3(0.0f, 0.55f, 0.9f), Vec3(0.6f, 0.35f, 0.03f), dark);
    m.Box(Vec3(0.0f, 1.2f, 0.92f), Vec3(0.45f, 0.18f, 0.03f), gold);
    // Centred on the sign's front face at 0.95, the marks stick out 0.02 and stay visible.
    m.Box(Vec3(-0.12f, 1.2f, 0.95f), Vec3(0.06f, 0.12f, 0.02f), Hex(0x2e8b3a));
    m.Box(Vec3(0.12f, 1.2f, 0.95f), Vec3(0.06f, 0.12f, 0.02f), Hex(0x2e8b3a));
    return m;
}

MeshBuilder ConveyorMesh(float length) {
    MeshBuilder m;
    const Vec4 rail = Hex(0x5a6672), belt = Hex(0x2b3138), roller = Hex(0xb0b8c0);
    // Boxes are centred, so shifting them by half makes the belt run from z = 0 to length.
    const float half = 0.5f * length;
    m.Box(Vec3(-0.5f, 0.25f, half), Vec3(0.06f, 0.25f, half), rail);
    m.Box(Vec3(0.5f, 0.25f, half), Vec3(0.06f, 0.25f, half), rail);
    m.Box(Vec3(0.0f, 0.46f, half), Vec3(0.45f, 0.04f, half), belt);
    // Rollers sit every 0.6 from 0.2 on: a length of 1.5 gives three, at 0.2, 0.8 and 1.4.
    for (float z = 0.2f; z < length; z += 0.6f)
        m.Tube(Vec3(-0.45f, 0.42f, z), kRight, 0.9f, 0.05f, 0.05f, 6, roller);
    return m;
}

MeshBuilder PickupPadMesh(Vec2 half) {
    MeshBuilder m;
    m.Box(Vec3(0.0f, 0.02f, 0.0f), Vec3(half.x, 0.02f, half.y), Hex(0x2e8b3a));
    // The inset of 0.12 per side means both components of half must be larger than that.
    m.Box(Vec3(0.0f, 0.045f, 0.0f), Vec3(half.x - 0.12f, 0.01f, half.y - 0.12f), Hex(0x49c25a));
    // A dollar-like sign: an S of three bars and a stroke through them.
    const Vec4 sign = Hex(0xffd34d);
    for (float z : {-0.25f, 0.0f, 0.25f})
        m.Box(Vec3(0.0f, 0.06f, z), Vec3(0.22f, 0.01f, 0.05f), sign);
    // The links sit on opposite sides, -x in the +z half and +x in the -z half; swapping them
    // would mirror the S.
    m.Box(Vec3(-0.17f, 0.06f, 0.125f), Vec3(0.05f, 0.01f, 0.12f), sign);
    m.Box(Vec3(0.17f, 0.06f, -0.125f), Vec3(0.05f, 0.01f, 0.12f), sign);
    // Raised 2 mm so its top doesn't flicker against the bars.
    m.Box(Vec3(0.0f, 0.062f, 0.0f), Vec3(0.03f, 0.01f, 0.38f), sign);
    return m;
}

MeshBuilder BillMesh() {
    MeshBuilder m;
    m.Box(Vec3(0.0f, 0.06f, 0.0f), Vec3(0.18f, 0.06f, 0.3f), Hex(0x3fae4a));
    m.Box(Vec3(0.0f, 0.06f, 0.0f), Vec3(0.185f, 0.02f, 0.08f), Hex(0xe8e0c0));
    m.Box(Vec3(0.0f, 0.121f, 0.0f), Vec3(0.08f, 0.002f, 0.08f), Hex(0x2a7a34));
    return m;
}

std::shared_ptr<Material> FadeableMaterial(const char* name) {
    auto material = MakeModelMaterial(name);
    material->transparent = true;
    return material;
}

Template CashBillTemplate() {
    auto mesh = BillMesh().Build("CashBill");
    auto material = MakeModelMaterial("CashBill");
    // Mesh and material are made once and captured, so every bill shares them.
    return Template("CashBill", [mesh, material](GameObject& root) {
        root.AddComponent<MeshRenderer>(mesh, material);
    });
}

}  // namespace siphon
