// A bonus level: a walled plaza of its own colours with banks to dig open,
// rows of loose bills, and an exit pad whose guide line shows once every bank
// is open. The level state is a side level's: no terrain, no save file; the
// player's cash, coins and upgrades come along and go home on exit.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/ModelParts.h"
#include "content/models/PlayerRig.h"
#include "content/models/PlayerSetup.h"
#include "content/models/StationModels.h"
#include "content/planets/PlanetGenerator.h"
#include "content/planets/PlanetWorld.h"
#include "content/scenes/BonusLevelLayouts.h"
#include "content/scenes/LevelAudio.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SideLevelCanvasLayout.h"
#include "content/scenes/SideLevelGround.h"
#include "content/scenes/TunedAssets.h"
#include "content/scenes/TutorialSetup.h"
#include "content/stations/StationParts.h"
#include "content/stations/StationSign.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/CashCollector.h"
#include "game/selling/CashPool.h"
#include "game/sidelevels/BonusCash.h"
#include "game/sidelevels/BonusExit.h"
#include "game/sidelevels/SideLevelExit.h"
#include "game/terrain/CashObject.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kCollectorRadius = 1.1f;  // m around the character that picks bills up
constexpr float kBillHeight = 0.7f;       // m over the floor where a loose bill hovers
constexpr float kBillScale = 1.0f;        // as the conveyor's
constexpr float kBobLength = 1.6f;        // s of one bob and turn of a loose bill
constexpr float kPadRadius = 1.4f;        // m: the exit pad's zone
constexpr float kExitLength = 1.5f;       // s of the pad's exit sequence
const Vec4 kGuide(0.35f, 1.0f, 0.55f, 1.0f);

Vec4 Sky(unsigned rgb) {
    return Hex(rgb);
}

// The player's bill pickup rides on the character, beside the stack's sphere.
void AddCashCollector(const PlayerRig& rig) {
    if (!rig.player || !rig.player->Body) return;
    GameObject* go = GameObject::Create("CashCollector", &rig.player->Body->transform());
    go->layer = Layers::kDefault;
    go->AddComponent<SphereCollider>(kCollectorRadius, Vec3(0.0f, 0.6f, 0.0f))->SetIsTrigger(true);
    go->AddComponent<CashCollector>();
}

// A loose bill, hovering and turning over the floor until the player touches it.
void BuildBonusCash(Vec3 at, ChunkManager& level, int value) {
    GameObject* root = GameObject::Create("BonusCash");
    root->tag = Tags::kCash;
    root->layer = Layers::kDefault;
    root->transform().SetPosition(at + Vec3(0.0f, kBillHeight, 0.0f));
    root->AddComponent<BoxCollider>(Vec3(0.5f, 0.2f, 0.3f) * kBillScale);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* cash = root->AddComponent<BonusCash>();
    cash->cashValue = value;
    cash->payee = &level;
    cash->level = &level;
    GameObject* model = CashBillTemplate().Instantiate(&root->transform(), Vec3(0.0f), Identity());
    if (model) model->transform().SetLocalScale(Vec3(kBillScale));
    auto* bob = root->AddComponent<Animation>();
    Ref<GameObject> look(model);
    const float phase = 0.37f * (at.x + at.z);
    bob->AddClip({"Bob", kBobLength, true, [look, phase](GameObject&, float t) {
                      if (!look) return;
                      const float a = 6.2831853f * (t / kBobLength) + phase;
                      look->transform().SetLocalPosition(Vec3(0.0f, 0.15f * std::sin(a), 0.0f));
                      look->transform().SetLocalRotation(glm::angleAxis(a, kUp));
                  }});
    bob->playAutomatically = true;
}

CashObject* BuildBank(Vec3 at, int index, const BonusLayout& layout, ChunkManager& level,
                      CashPool& pool) {
    PlanetSpot spot;
    spot.kind = "CashObject";
    spot.name = "Bank" + std::to_string(index + 1);
    spot.position = at;
    spot.surfaceY = at.y;
    CashObject* bank = BuildCashObject(spot, index % 2 == 1);
    bank->CashValue = layout.bankCash;
    bank->DigTime = layout.bankDigTime;
    bank->level = &level;
    bank->payee = &level;
    bank->pool = &pool;
    // A gold plinth, so a bank reads as one from the camera's height.
    MeshBuilder plinth;
    plinth.Box(Vec3(0.0f, 0.08f, 0.0f), Vec3(0.95f, 0.08f, 0.95f), Hex(0xf2c230))
        .Box(Vec3(0.0f, 0.18f, 0.0f), Vec3(0.8f, 0.03f, 0.8f), Hex(0xffe27a));
    AddMeshPart(bank->transform(), "Plinth", plinth, MakeModelMaterial("BankPlinth"));
    return bank;
}

// The pad's sequence: its ring rises and spins while the player beams out.
AnimationClip ExitSequence(Ref<GameObject> ring) {
    return {"Exit", kExitLength, false, [ring](GameObject&, float t) {
                if (!ring) return;
                const float f = std::clamp(t / kExitLength, 0.0f, 1.0f);
                ring->transform().SetLocalPosition(Vec3(0.0f, 2.5f * f * f, 0.0f));
                ring->transform().SetLocalRotation(glm::angleAxis(12.0f * f, kUp));
                ring->transform().SetLocalScale(Vec3(1.0f + 0.6f * f));
            }};
}

BonusExit* BuildExitPad(const BonusLayout& layout, ChunkManager& level, const PlayerRig& rig,
                        const SideLevelCanvas& ui) {
    GameObject* padObject = GameObject::Create("ExitPad");
    padObject->transform().SetPosition(layout.exit);
    padObject->AddComponent<SphereCollider>(kPadRadius, Vec3(0.0f, 0.6f, 0.0f))->SetIsTrigger(true);
    MeshBuilder base;
    base.Tube(Vec3(0.0f), kUp, 0.12f, 1.5f, 1.4f, 16, Hex(0x2b3440))
        .Tube(Vec3(0.0f, 0.12f, 0.0f), kUp, 0.02f, 1.1f, 1.1f, 16, Hex(0x5cf08a));
    AddMeshPart(padObject->transform(), "PadModel", base, MakeModelMaterial("ExitPad"));
    GameObject* ring = GameObject::Create("Ring", &padObject->transform());
    MeshBuilder ringMesh;
    ringMesh.Tube(Vec3(0.0f, 0.2f, 0.0f), kUp, 0.15f, 1.25f, 1.25f, 16, Hex(0x9dffb8));
    AddMeshPart(ring->transform(), "RingModel", ringMesh, MakeModelMaterial("ExitRing"));

    auto* exit = padObject->AddComponent<BonusExit>();
    exit->Player = rig.player ? rig.player->gameObject() : nullptr;
    exit->playerCamera = rig.follow;
    exit->pad = padObject;
    auto* sequence = padObject->AddComponent<Animation>();
    sequence->AddClip(ExitSequence(ring));
    exit->anim = sequence;
    LineRenderer* line = BuildGuideLine("ExitGuide", padObject, kGuide);
    exit->line = line;
    exit->lineObj = line->gameObject();
    exit->bankCounter = ui.counter;
    exit->goalText = ui.goal;

    auto* way = padObject->AddComponent<SideLevelExit>();
    way->level = &level;
    way->levelType = "bonus2";
    exit->exit = way;

    SideLevelPopup popup = BuildSideLevelPopup(*ui.canvas, "Bonus complete!",
                                               "Take your cash and coins home", "Collect");
    exit->UIPopUp = popup.popup;
    Ref<BonusExit> ref(exit);
    popup.accept->onClick.AddListener([ref] {
        if (ref) ref->Exit();
    });
    AddStationSign(*padObject, *ui.canvas, "EXIT");
    return exit;
}

}  // namespace

void BuildBonusLevelScene(int bonus2ID) {
    const BonusLayout& layout = BonusLayoutFor(bonus2ID);
    ApplyLayerMatrix();
    SideLevelCanvas ui = BuildSideLevelCanvas(layout.title, "Dig open every bank!");
    AudioManager* audio = BuildAudioManager();

    GameObject* levelObject = GameObject::Create("ChunkManager");
    auto* level = levelObject->AddComponent<ChunkManager>();
    // A side level: none of a planet's start-up, no ore, no save file.
    level->isDungean = true;
    level->gameCanvas = ui.canvas;
    level->audioManager = audio;
    level->CoefData = TunedGameCoef();
    level->tuning = TunedGameTuning();
    level->levelLimits = TunedLevelLimits();

    BuildSideLevelGround({layout.floorHalf, layout.tile, layout.tileA, layout.tileB, layout.wall});

    PlayerRigPlacement place;
    place.spawn = layout.start;
    place.playerLayer = Layers::kPlayer;
    place.joystick = CanvasJoystick(*ui.canvas->gameObject());
    PlayerRig rig = BuildPlayerRig(TunedPlayerTuning(), place);
    level->player = rig.player;
    if (rig.camera) {
        rig.camera->skyTopColor = Sky(layout.skyTop);
        rig.camera->skyBottomColor = Sky(layout.skyBottom);
    }
    AddCashCollector(rig);

    auto* pool = GameObject::Create("CashPool")->AddComponent<CashPool>();
    pool->CashPrefab = CashBillTemplate();
    BonusExit* exit = BuildExitPad(layout, *level, rig, ui);
    for (size_t k = 0; k < layout.banks.size(); ++k)
        exit->banks.emplace_back(
            BuildBank(layout.banks[k], static_cast<int>(k), layout, *level, *pool));
    for (const BillRow& row : layout.bills)
        for (int k = 0; k < row.count; ++k) {
            const float f = row.count > 1 ? static_cast<float>(k) / (row.count - 1) : 0.5f;
            BuildBonusCash(Lerp(row.from, row.to, f), *level, layout.billValue);
        }
}

}  // namespace siphon
