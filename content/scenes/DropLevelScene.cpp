// The drop level. The player walks a floor round a grated hole under a heavy
// gravity; crates stand on the grate with valuables on their lids. Digging a
// crate away drops its load through the grate (valuables pass it, the
// player does not) and down the chute into the collector, which pays for
// each. Once the layout is empty a line leads to the exit pad.
#include "content/scenes/DropLevelScene.h"

#include <algorithm>
#include <cmath>

#include "content/models/ModelParts.h"
#include "content/models/PlayerRig.h"
#include "content/scenes/DropDungeonHud.h"
#include "content/stations/PadParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "game/core/Layers.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/sidelevels/DropDigObject.h"
#include "game/sidelevels/DropExit.h"
#include "game/sidelevels/DropManager.h"
#include "game/sidelevels/DropSet.h"
#include "game/sidelevels/DropVolumes.h"
#include "game/sidelevels/SideLevelExit.h"
#include "game/terrain/Digger.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

// The floor: x -9..9, z -10..12, its top at y 0, with the hole cut out.
constexpr float kHalfWidth = 9.0f;
constexpr float kBack = -10.0f, kFront = 12.0f;
constexpr float kHoleMinZ = 0.0f, kHoleMaxZ = 6.0f, kHoleHalf = 3.0f;
constexpr float kSlab = 0.6f;        // m thick
constexpr float kChuteDepth = 9.0f;  // m from the floor down to the collector's floor
const Vec3 kHoleCentre{0.0f, 0.0f, 3.0f};
const Vec3 kPlayerStart{0.0f, 0.05f, -2.5f};
const Vec3 kExitAt{5.5f, 0.0f, -6.0f};
const Color kAccent = Rgb(0xc77dff);

GameObject* Solid(Transform& parent, const char* name, Vec3 centre, Vec3 size, unsigned color,
                  const std::shared_ptr<Material>& material) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetPosition(centre);
    go->AddComponent<BoxCollider>(size);
    MeshBuilder m;
    m.Box(Vec3(0.0f), 0.5f * size, Hex(color));
    AddMeshPart(go->transform(), "Look", m, material);
    return go;
}

void BuildFloor(const std::shared_ptr<Material>& material) {
    GameObject* floor = GameObject::Create("Floor");
    Transform& f = floor->transform();
    const float y = -0.5f * kSlab;
    const float w = 2.0f * kHalfWidth;
    Solid(f, "Back", {0, y, 0.5f * (kBack + kHoleMinZ)}, {w, kSlab, kHoleMinZ - kBack}, 0x3b2a5c,
          material);
    Solid(f, "Front", {0, y, 0.5f * (kHoleMaxZ + kFront)}, {w, kSlab, kFront - kHoleMaxZ}, 0x3b2a5c,
          material);
    const float sideW = kHalfWidth - kHoleHalf;
    for (float s : {-1.0f, 1.0f})
        Solid(f, s < 0 ? "Left" : "Right", {s * (kHoleHalf + 0.5f * sideW), y, kHoleCentre.z},
              {sideW, kSlab, kHoleMaxZ - kHoleMinZ}, 0x46336b, material);
    // A low wall round the edge keeps the player on the floor.
    const float h = 1.2f;
    Solid(f, "WallBack", {0, 0.5f * h, kBack - 0.2f}, {w + 0.8f, h, 0.4f}, 0x6a4c9c, material);
    Solid(f, "WallFront", {0, 0.5f * h, kFront + 0.2f}, {w + 0.8f, h, 0.4f}, 0x6a4c9c, material);
    for (float s : {-1.0f, 1.0f})
        Solid(f, s < 0 ? "WallLeft" : "WallRight",
              {s * (kHalfWidth + 0.2f), 0.5f * h, 0.5f * (kBack + kFront)},
              {0.4f, h, kFront - kBack}, 0x6a4c9c, material);
}

// The grate over the hole: the player walks on it, valuables in the
// pass-through volume fall through it. Alone under its parent, so no other
// collider shares its layer's rules.
void BuildGrate(const std::shared_ptr<Material>& material) {
    GameObject* holder = GameObject::Create("GrateHolder");
    GameObject* grate = GameObject::Create("Grate", &holder->transform());
    grate->layer = Layers::kDropGrate;
    grate->transform().SetPosition(kHoleCentre + Vec3(0.0f, -0.05f, 0.0f));
    grate->AddComponent<BoxCollider>(Vec3(2.0f * kHoleHalf, 0.1f, 2.0f * kHoleHalf));
    MeshBuilder m;
    for (int k = -5; k <= 5; ++k) {
        const float o = 0.55f * static_cast<float>(k);
        m.Box(Vec3(o, 0.0f, 0.0f), Vec3(0.04f, 0.05f, kHoleHalf), Hex(0xd9d2e9));
        m.Box(Vec3(0.0f, 0.0f, o), Vec3(kHoleHalf, 0.05f, 0.04f), Hex(0xd9d2e9));
    }
    AddMeshPart(grate->transform(), "Bars", m, material);
}

struct Hole {
    GameObject* hole = nullptr;
    GameObject* skirt = nullptr;
    GameObject* cover = nullptr;
    Animation* coverDrop = nullptr;
};

// The chute under the grate, the glowing bin at its foot and the collector.
Hole BuildChute(DropManager& manager, const std::shared_ptr<Material>& material) {
    Hole out;
    out.hole = GameObject::Create("Hole");
    out.hole->transform().SetPosition(kHoleCentre);
    Transform& h = out.hole->transform();
    const float mid = -0.5f * kChuteDepth;
    const float side = 2.0f * kHoleHalf;
    for (float s : {-1.0f, 1.0f}) {
        Solid(h, "ChuteX", kHoleCentre + Vec3(s * (kHoleHalf + 0.1f), mid, 0),
              {0.2f, kChuteDepth, side}, 0x2a1d44, material);
        Solid(h, "ChuteZ", kHoleCentre + Vec3(0, mid, s * (kHoleHalf + 0.1f)),
              {side, kChuteDepth, 0.2f}, 0x2a1d44, material);
    }
    Solid(h, "Bin", kHoleCentre + Vec3(0, -kChuteDepth - 0.2f, 0), {side, 0.4f, side}, 0xffb347,
          material);

    GameObject* collector = GameObject::Create("Collector", &h);
    collector->transform().SetPosition(kHoleCentre + Vec3(0, -kChuteDepth + 1.2f, 0));
    collector->AddComponent<BoxCollider>(Vec3(side, 2.0f, side))->SetIsTrigger(true);
    auto* destroyer = collector->AddComponent<DropDestroyer>();
    destroyer->manager = &manager;
    // On its own child: the burst moves to each piece, the collector stays put.
    auto* sparkle =
        GameObject::Create("Sparkle", &collector->transform())->AddComponent<ParticleSystem>();
    sparkle->main.playOnAwake = false;
    sparkle->main.duration = 0.4f;
    sparkle->main.looping = false;
    sparkle->main.startLifetime = MinMax(0.4f, 0.7f);
    sparkle->main.startSpeed = MinMax(2.0f, 5.0f);
    sparkle->main.startSize = MinMax(0.12f, 0.25f);
    sparkle->main.startColor = Hex(0xffe066);
    sparkle->main.simulationSpace = SimulationSpace::World;
    sparkle->main.maxParticles = 60;
    sparkle->emission.rateOverTime = 0.0f;
    sparkle->emission.bursts = {ParticleBurst{0.0f, 20}};
    destroyer->Effect = sparkle;

    GameObject* pass = GameObject::Create("PassThrough", &h);
    pass->transform().SetPosition(kHoleCentre + Vec3(0, 1.4f, 0));
    pass->AddComponent<BoxCollider>(Vec3(side, 3.2f, side))->SetIsTrigger(true);
    pass->AddComponent<DropTrigger>();

    // A glowing band round the hole's edge, so the hole reads from above.
    out.skirt = GameObject::Create("Skirt");
    MeshBuilder ring;
    for (float s : {-1.0f, 1.0f}) {
        ring.Box(Vec3(s * (kHoleHalf + 0.15f), 0.02f, 0), Vec3(0.15f, 0.03f, kHoleHalf + 0.3f),
                 Hex(0xff9f1c));
        ring.Box(Vec3(0, 0.02f, s * (kHoleHalf + 0.15f)), Vec3(kHoleHalf + 0.3f, 0.03f, 0.15f),
                 Hex(0xff9f1c));
    }
    AddMeshPart(out.skirt->transform(), "Ring", ring, material);

    out.cover = GameObject::Create("HoleCover");
    out.cover->transform().SetPosition(kHoleCentre + Vec3(0, 0.08f, 0));
    MeshBuilder lid;
    lid.Box(Vec3(0.0f), Vec3(kHoleHalf, 0.08f, kHoleHalf), Hex(0x6a4c9c));
    AddMeshPart(out.cover->transform(), "Lid", lid, material);
    out.coverDrop = out.cover->AddComponent<Animation>();
    out.coverDrop->AddClip({"Close", 0.6f, false, [](GameObject& o, float t) {
                                const float s = std::min(1.0f, t / 0.6f);
                                o.transform().SetLocalScale(Vec3(s, 1.0f, s));
                            }});
    out.cover->SetActive(false);
    return out;
}

}  // namespace

void BuildDropLevelScene() {
    auto material = MakeModelMaterial("DropLevel");
    // Valuables in the pass-through volume fall through the grate the player walks on.
    Physics::IgnoreLayerCollision(Layers::kDropPass, Layers::kDropGrate);

    GameObject* managerObject = GameObject::Create("DropManager");
    auto* manager = managerObject->AddComponent<DropManager>();
    Ref<DropManager> m(manager);
    // Its counters are stored as they change, so the way home only reports and returns.
    auto* way = managerObject->AddComponent<SideLevelExit>();
    way->storesOwnCounters = true;
    way->levelType = "bonus";
    manager->way = way;
    DropDungeonHud hud = BuildDropDungeonHud(
        "Drop zone", "Dig the crates and drop the loot down the hole", kAccent,
        [m](bool on) {
            if (m) m->SetSound(on);
        },
        [m](bool on) {
            if (m) m->SetHaptic(on);
        });
    manager->CashText = hud.cash;
    manager->CoinsText = hud.coins;
    for (size_t k = 0; k < 4; ++k) manager->settingButtons[k] = hud.settings[k];

    GameObject* audioObject = GameObject::Create("AudioManager");
    manager->audioManager = audioObject->AddComponent<AudioManager>();

    BuildFloor(material);
    BuildGrate(material);
    Hole hole = BuildChute(*manager, material);
    manager->Hole = hole.hole;
    manager->skirt = hole.skirt;

    GameObject* layouts = GameObject::Create("Layouts");
    for (int k = 0; k < kDropLayouts; ++k)
        manager->Sets.emplace_back(BuildDropLayout(k, layouts->transform())->gameObject());

    PlayerRigPlacement place;
    place.spawn = kPlayerStart;
    place.joystick = hud.joystick;
    place.playerLayer = Layers::kPlayer;
    PlayerRig rig = BuildPlayerRig(TunedPlayerTuning(), place);
    rig.camera->skyTopColor = Vec4(0.16f, 0.07f, 0.32f, 1.0f);
    rig.camera->skyBottomColor = Vec4(0.62f, 0.28f, 0.55f, 1.0f);
    // This level's own digging volume takes the crates; the planet's is off.
    rig.digger->gameObject()->AddComponent<DropDigger>();
    rig.digger->SetEnabled(false);
    manager->Player = rig.player->animator;
    manager->body = rig.body->gameObject();

    // The exit pad, its beacon, its popup and the guide line to it.
    GameObject* pad =
        PadObject("ExitPad", GameObject::Create("Exit")->transform(), kExitAt, kPadRadius);
    MeshBuilder padLook;
    padLook.Tube(Vec3(0.0f), kUp, 0.12f, 1.1f, 1.0f, 16, Hex(0x2ec4b6));
    padLook.Tube(Vec3(0.0f, 0.12f, 0.0f), kUp, 2.4f, 0.18f, 0.08f, 8, Hex(0x9bf6ff));
    GameObject* padMesh = AddMeshPart(pad->transform(), "Look", padLook, material);
    auto* glow = padMesh->AddComponent<Animation>();
    glow->AddClip({"Glow", 1.0f, false, [](GameObject& o, float t) {
                       const float s = 1.0f + 0.3f * std::sin(3.14159f * std::min(1.0f, t));
                       o.transform().SetLocalScale(Vec3(s, 1.0f, s));
                   }});
    HudPopup popup = BuildHudPopup(hud.root->transform(), "Leave the drop zone?",
                                   "Your cash is kept", "LEAVE", Rgb(0x2ec4b6), false);
    auto* exit = pad->AddComponent<DropExit>();
    exit->UIPopUp = popup.popup;
    exit->Player = rig.player->gameObject();
    exit->HoleCover = hole.cover;
    exit->anim = glow;
    exit->anim2 = hole.coverDrop;
    exit->playerCamera = rig.follow;
    exit->pad = pad;
    exit->way = way;
    Ref<DropExit> exitRef(exit);
    popup.action->onClick.AddListener([exitRef] {
        if (exitRef) exitRef->Exit();
    });

    GameObject* lineObj = GameObject::Create("GuideLine");
    lineObj->transform().SetPosition(kExitAt + Vec3(0.0f, 0.35f, 0.0f));
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->positions = {Vec3(0.0f), Vec3(0.0f)};
    line->startWidth = 0.45f;
    line->endWidth = 0.27f;
    line->startColor = line->endColor = Vec4(0.18f, 0.96f, 0.85f, 1.0f);
    lineObj->SetActive(false);
    manager->lineObj = lineObj;
    manager->line = line;
}

}  // namespace siphon
