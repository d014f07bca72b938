/*
 * Models the auto-miner, its post and its energy spark from coloured primitives. The first two are
 * returned as plain meshes for the caller to place, while the spark is a template that also
 * carries its flight component.
 */
#include "content/models/AutoMinerModels.h"

#include "content/models/ModelParts.h"
#include "game/player/ToTarget.h"

namespace siphon {

MeshBuilder AutoMinerMesh() {
    const Vec4 body = Hex(0x5a6b7a), trim = Hex(0xffd34d), dark = Hex(0x2e3d4f);
    MeshBuilder m;
    // Box sizes are half extents, so the parts stack: the foot spans y 0 to 0.2, the housing 0.2
    // to 1.4 and the trim 1.4 to 1.5, where the upper tube begins.
    m.Box(Vec3(0.0f, 0.1f, 0.0f), Vec3(0.8f, 0.1f, 0.8f), dark)
        .Box(Vec3(0.0f, 0.8f, 0.0f), Vec3(0.6f, 0.6f, 0.6f), body)
        .Box(Vec3(0.0f, 1.45f, 0.0f), Vec3(0.4f, 0.05f, 0.4f), trim)
        .Tube(Vec3(0.0f, 1.5f, 0.0f), kUp, 0.5f, 0.12f, 0.08f, 8, dark)
        .Tube(Vec3(0.0f, 0.25f, 0.0f), -kUp, 0.25f, 0.25f, 0.0f, 8, trim)
        .Box(Vec3(0.75f, 0.65f, 0.0f), Vec3(0.2f, 0.08f, 0.25f), trim,
             glm::angleAxis(glm::radians(-25.0f), kForward))
        .Box(Vec3(0.0f, 0.9f, 0.61f), Vec3(0.25f, 0.15f, 0.01f), Hex(0x3cb371));
    return m;
}

MeshBuilder AutoMinerPostMesh() {
    MeshBuilder m;
    m.Tube(Vec3(0.0f), kUp, 0.1f, 0.7f, 0.65f, 10, Hex(0x2e3d4f))
        .Box(Vec3(0.0f, 0.6f, 0.0f), Vec3(0.08f, 0.5f, 0.08f), Hex(0x5a6672))
        .Box(Vec3(0.0f, 1.15f, 0.0f), Vec3(0.3f, 0.2f, 0.05f), Hex(0xffd34d));
    return m;
}

Template EnergyRocketTemplate() {
    return Template("EnergyRocket", [](GameObject& root) {
        MeshBuilder m;
        m.Ball(Vec3(0.0f), 0.08f, 3, 6, Hex(0x7fe8ff));
        AddMeshPart(root.transform(), "Spark", m, MakeModelMaterial("EnergyRocket"));
        // Only speed and arrival distance are set here; the target is left to the code that spawns
        // the spark.
        auto* fly = root.AddComponent<ToTarget>();
        fly->flySpeed = 8.0f;
        fly->arriveDistance = 0.3f;
    });
}

}  // namespace siphon
