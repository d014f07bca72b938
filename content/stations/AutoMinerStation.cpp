/*
 * Builds a planet's auto-miner as two root objects on the same spot: a hidden machine, with its
 * pile and upgrade post as children, and a pad that holds the machine as its UnlockObj.
 * BuildAutoMiner creates each component before the panel that goes with it, because the panel
 * builders write their widgets into the component's fields. Without a canvas the objects are still
 * built, only without panels. The level receives the pad and the upgrade station at the end.
 */
#include "content/stations/AutoMinerStation.h"

#include <cmath>

#include "content/models/AutoMinerModels.h"
#include "content/models/ModelParts.h"
#include "content/models/StationModels.h"
#include "content/stations/StationParts.h"
#include "content/stations/StationPopup.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/automation/AMUpgrader.h"
#include "game/automation/AutoMiner.h"
#include "game/automation/Spawner.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPadRadius = 1.2f;    // m: the pad and a step around it
constexpr float kPileRadius = 1.5f;   // m around the pile where the player takes from it
constexpr float kPostRadius = 1.1f;   // m around the upgrade post
const Vec3 kPile{1.5f, 0.0f, 0.0f};   // beside the machine's chute
const Vec3 kPost{-1.8f, 0.0f, 0.6f};  // the upgrade post, on the machine's other side
using namespace popup_colors;

// The pad's label: what is left to pay, and its colour square.
GameObject* BuildPadPanel(Spawner& pad, GameCanvas& canvas) {
    // Hangs on the canvas rather than on the pad, so it is reached through the returned object,
    // which becomes pad.Panel. The square and the cost text go straight into the pad's fields.
    Image* panel = MakeImage("AutoMinerPad", &canvas.gameObject()->transform(),
                             RectSpec::At({0.5f, 0.0f}, {0, 760}, {700, 300}), kPanel,
                             ImageShape::RoundedRect);
    Transform* p = T(panel);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -60}, {640, 80}), "AUTO-MINER", 60.0f,
             kGold);
    pad.square = MakeImage("Square", p, RectSpec::At({0.0f, 0.5f}, {60, -30}, {90, 90}),
                           Spawner::kIdle, ImageShape::RoundedRect);
    MakeIcon("Cash", p, RectSpec::At({0.0f, 0.5f}, {190, -30}, {70, 70}), "cash");
    pad.EText =
        MakeText("Cost", p, RectSpec::At({0.0f, 0.5f}, {290, -30}, {330, 90}), "300", 64.0f);
    pad.EText->alignment = HorizontalAlign::Left;
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// One row's widgets, which BuildPopup copies into the station's fields.
struct RowRefs {
    Button* buy;
    Text* cost;
    Text* next;
    Text* level;
};

// The index picks the row's place in the popup. The price is a child of the buy button and so
// hides along with it, while level and next belong to the row.
RowRefs BuildRow(Transform* panel, int index, const char* title) {
    RowLayout layout;
    layout.titleWidth = 340.0f;
    Transform* r = BuildStationRow(panel, index, layout, title, "gear");
    RowRefs out{};
    out.level = MakeText("Level", r, RectSpec::At({0.0f, 0.5f}, {160, -40}, {300, 60}), "Level 1",
                         40.0f, kGold);
    out.level->alignment = HorizontalAlign::Left;
    out.buy = MakeButton("Buy", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {280, 160}), kBuy);
    MakeIcon("Cash", T(out.buy), RectSpec::At({0.0f, 0.5f}, {40, 0}, {56, 56}), "cash");
    out.cost =
        MakeText("Cost", T(out.buy), RectSpec::At({0.5f, 0.5f}, {25, 0}, {200, 80}), "0", 46.0f);
    out.next = MakeText("Next", r, RectSpec::At({1.0f, 0.5f}, {-320, 0}, {420, 150}),
                        "No More Upgrades", 40.0f, kGold);
    out.next->gameObject()->SetActive(false);
    return out;
}

// The station must exist already: widgets are written into its fields and the clicks call its
// methods. Row 0 feeds the stacker fields and row 1 the speed fields; a swapped pair would show
// one upgrade's price on the other's button.
GameObject* BuildPopup(AMUpgrader& station, GameCanvas& canvas) {
    StationPopup popup =
        BuildStationPopup(canvas, "AutoMinerPopup",
                          RectSpec::At({0.5f, 0.0f}, {0, 1020}, {940, 720}), kPanel, "Auto-Miner");
    Transform* p = popup.body;
    RowRefs storage = BuildRow(p, 0, "Storage");
    RowRefs speed = BuildRow(p, 1, "Gem Production");
    station.AMStackUp = storage.buy;
    station.AMSpeedUp = speed.buy;
    station.AMStackerCost = storage.cost;
    station.AMSpeedCost = speed.cost;
    station.AMStackerNext = storage.next;
    station.AMSpeedNext = speed.next;
    station.AMStackerLevelText = storage.level;
    station.AMSpeedLevelText = speed.level;
    OnClick(storage.buy, &station, [](AMUpgrader& s) { s.UpgradeStacker(); });
    OnClick(speed.buy, &station, [](AMUpgrader& s) { s.UpgradeSpeed(); });
    OnClick(popup.close, &station, [](AMUpgrader& s) { s.Close(); });
    return popup.panel->gameObject();
}

// The machine bobs as each piece comes out.
Animation* Thump(GameObject& model) {
    auto* a = model.AddComponent<Animation>();
    a->AddClip({"Make", 0.25f, false, [](GameObject& o, float t) {
                    // Half a sine wave: scale 1 at t = 0, 1.06 at 0.125 s with the height down to
                    // about 0.94, and 1 again at 0.25 s, so the model ends at its rest size.
                    const float s = 1.0f + 0.06f * std::sin(kPi * t / 0.25f);
                    o.transform().SetLocalScale(Vec3(s, 1.0f / s, s));
                }});
    return a;
}

}  // namespace

AutoMinerParts BuildAutoMiner(ChunkManager& level, GameCanvas* canvas, Stacker* playerStack,
                              Vec3 at) {
    AutoMinerParts out;
    // Shared by machine and pad, so both face the same way.
    const Quat facing = LookRotation(TowardsCentre(at), kUp);

    GameObject* machine = GameObject::Create("AutoMiner");
    machine->transform().SetPositionAndRotation(at, facing);
    GameObject* model =
        AddMeshPart(machine->transform(), "Model", AutoMinerMesh(), MakeModelMaterial("AutoMiner"));
    GameObject* spawnPoint = GameObject::Create("SpawnPoint", &machine->transform());
    spawnPoint->transform().SetLocalPosition(Vec3(0.9f, 0.7f, 0.0f));
    GameObject* pile = GameObject::Create("Pile", &machine->transform());
    pile->transform().SetLocalPosition(kPile);
    pile->AddComponent<SphereCollider>(kPileRadius, Vec3(0.0f, 0.5f, 0.0f))->SetIsTrigger(true);
    auto* miner = pile->AddComponent<AutoMiner>();
    miner->spawnPoint = spawnPoint;
    // Only the model bobs; scaling the machine would also move the pile, the post and the spawn
    // point.
    miner->anim = Thump(*model);
    miner->playerStack = playerStack;
    out.miner = miner;

    GameObject* post = GameObject::Create("AMUpgrader", &machine->transform());
    post->transform().SetLocalPosition(kPost);
    AddMeshPart(post->transform(), "Model", AutoMinerPostMesh(), MakeModelMaterial("AMPost"));
    post->AddComponent<SphereCollider>(kPostRadius, Vec3(0.0f, 0.6f, 0.0f))->SetIsTrigger(true);
    auto* station = post->AddComponent<AMUpgrader>();
    station->miner = miner;
    if (canvas) station->UIPopUp = BuildPopup(*station, *canvas);
    out.station = station;
    // Hides the children too. The pad below is a separate root, since a child of the machine would
    // be hidden with it.
    machine->SetActive(false);

    GameObject* padObject = GameObject::Create("AutoMinerPad");
    padObject->transform().SetPositionAndRotation(at, facing);
    padObject->AddComponent<MeshRenderer>(PickupPadMesh(Vec2(0.9f, 0.9f)).Build("AutoMinerPad"),
                                          MakeModelMaterial("AutoMinerPad"));
    padObject->AddComponent<SphereCollider>(kPadRadius, Vec3(0.0f, 0.6f, 0.0f))->SetIsTrigger(true);
    auto* pad = padObject->AddComponent<Spawner>();
    pad->EnergyRocket = EnergyRocketTemplate();
    // The same point the miner uses as its spawnPoint.
    pad->DropPoint = spawnPoint;
    pad->UnlockObj = machine;
    if (canvas) pad->Panel = BuildPadPanel(*pad, *canvas);
    out.pad = pad;

    level.spawner = pad;
    level.aMUpgrader = station;
    return out;
}

}  // namespace siphon
