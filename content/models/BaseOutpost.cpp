/*
 * Puts a small hut on the planet's rim and wires up its lamp, controller and optional sign.
 * BuildOutpost picks the rim segment whose bearing is closest to the wanted one, stands the root
 * on it, and hangs the two meshes and the lamp below that root. The sign belongs to the canvas
 * instead, so a WorldLabel ties it to the outpost, and the controller gets a pointer to it.
 */
#include "content/models/BaseOutpost.h"

#include <cmath>

#include "content/models/LowPoly.h"
#include "content/models/ModelParts.h"
#include "content/planets/PlanetData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PointLight.h"
#include "engine/ui/UiBuild.h"
#include "game/devtools/SCG_Base_Controller.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/WorldLabel.h"

namespace siphon {

namespace {

// Shared by the bulb in the walls mesh and the light in BuildOutpost, so moving it moves both.
constexpr Vec3 kLampAt{0.0f, 1.0f, 0.62f};  // over the door, in the model's frame
constexpr float kScale = 0.8f;              // the lip is narrow: a hut, not a house

}  // namespace

MeshBuilder OutpostBaseMesh() {
    // Near white, so the base colour alone decides its shade.
    const Vec4 deck = Hex(0xffffff), edge = Hex(0xd8d8d8);
    MeshBuilder m;
    // The platform is 0.12 + 0.04 = 0.16 high, which is where the walls' box begins (0.56 - 0.4).
    // Change one and the other must follow.
    m.Tube(Vec3(0.0f), kUp, 0.12f, 1.05f, 1.0f, 6, edge)
        .Tube(Vec3(0.0f, 0.12f, 0.0f), kUp, 0.04f, 0.95f, 0.95f, 6, deck);
    return m;
}

MeshBuilder OutpostWallsMesh() {
    const Vec4 wall = Hex(0xeef1f5), trim = Hex(0xffb347), glass = Hex(0x5ce8ff);
    const Vec4 dark = Hex(0x2b3138), bulb = Hex(0xfff2c0);
    MeshBuilder m;
    m.Box(Vec3(0.0f, 0.56f, 0.0f), Vec3(0.55f, 0.4f, 0.5f), wall)
        .Ball(Vec3(0.0f, 0.96f, 0.0f), 0.5f, 4, 8, wall, Vec3(1.0f, 0.6f, 0.95f))
        .Box(Vec3(0.0f, 0.86f, 0.6f), Vec3(0.3f, 0.03f, 0.12f), trim)  // an awning
        // The door and two round windows towards the cap.
        .Box(Vec3(0.0f, 0.45f, 0.5f), Vec3(0.17f, 0.28f, 0.02f), dark)
        .Ball(Vec3(-0.36f, 0.66f, 0.5f), 0.1f, 3, 8, glass, Vec3(1.0f, 1.0f, 0.3f))
        .Ball(Vec3(0.36f, 0.66f, 0.5f), 0.1f, 3, 8, glass, Vec3(1.0f, 1.0f, 0.3f))
        // An antenna with a dish, and the lamp's bulb over the door.
        .Tube(Vec3(0.25f, 1.2f, -0.15f), kUp, 0.6f, 0.025f, 0.02f, 4, dark)
        .Tube(Vec3(0.25f, 1.7f, -0.15f), Vec3(0.0f, 0.5f, 0.87f), 0.12f, 0.05f, 0.22f, 8, trim)
        .Ball(kLampAt, 0.07f, 3, 6, bulb);
    return m;
}

SCG_Base_Controller* BuildOutpost(const PlanetData& planet, Vec3 near, GameCanvas* canvas) {
    const auto& v = planet.rim.vertices;
    if (v.size() < 8) {
        Log::Warn("Planet {} has no rim; the outpost is left out", planet.planet);
        return nullptr;
    }
    // The rim's segment nearest the wanted direction: its lip's middle.
    const float wanted = std::atan2(near.z, near.x);
    // Only the bearing of `near` counts, not its distance or height.
    std::size_t best = 0;
    float bestGap = 10.0f;
    // Rim vertices are read in groups of four, one group per segment, with the lip's two edges at
    // offsets 1 and 2. An incomplete group at the end is ignored.
    for (std::size_t k = 0; k + 3 < v.size(); k += 4) {
        // The remainder folds the difference into -pi to pi, so bearings on either side of the
        // seam count as close: 3.1 and -3.1 differ by 6.2, which becomes a gap of about 0.08. The
        // starting gap of 10 is above any such result, so the first segment is always taken.
        float gap = std::fabs(std::remainder(std::atan2(v[k].z, v[k].x) - wanted, 6.2831853f));
        if (gap < bestGap) {
            bestGap = gap;
            best = k;
        }
    }
    const Vec3 lip = 0.5f * (v[best + 1] + v[best + 2]);

    GameObject* root = GameObject::Create("Outpost");
    root->transform().SetPosition(lip);
    // The door faces the cap's centre.
    root->transform().SetRotation(LookRotation(glm::normalize(Vec3(-lip.x, 0.0f, -lip.z)), kUp));
    root->transform().SetLocalScale(Vec3(kScale));
    AddMeshPart(root->transform(), "Base", OutpostBaseMesh(), MakeModelMaterial("OutpostBase"));
    AddMeshPart(root->transform(), "Walls", OutpostWallsMesh(), MakeModelMaterial("OutpostWalls"));
    GameObject* lamp = GameObject::Create("Lamp", &root->transform());
    // The light sits 0.25 in front of the bulb, clear of the wall; the root's scale makes that 0.2
    // in the world.
    lamp->transform().SetLocalPosition(kLampAt + Vec3(0.0f, 0.0f, 0.25f));
    lamp->AddComponent<PointLight>()->range = 3.5f;

    auto* look = root->AddComponent<SCG_Base_Controller>();
    look->baseText = "OUTPOST";
    look->lightColor = Hex(0xffc870);
    look->lightIntensity = 1.2f;
    if (canvas) {
        // Created far off the canvas, out of sight until WorldLabel places it.
        Text* label = MakeText("OutpostSign", &canvas->gameObject()->transform(),
                               RectSpec::At({0.0f, 0.0f}, {-10000, -10000}, {420, 70}),
                               look->baseText, 48.0f, look->textColor);
        // The sign must not catch touches meant for what lies under it.
        label->raycastTarget = false;
        label->outline.enabled = true;
        label->outline.color = Color{0.08f, 0.1f, 0.14f, 1.0f};
        label->outline.distance = Vec2{3.0f, 3.0f};
        label->gameObject()->transform().SetAsFirstSibling();  // under every panel
        auto* follow = label->gameObject()->AddComponent<WorldLabel>();
        follow->target = root;
        follow->offset = Vec3(0.0f, 1.4f, 0.0f);
        // Without a canvas this pointer is never set here, and the outpost stands without a sign.
        look->label = label;
    }
    return look;
}

}  // namespace siphon
