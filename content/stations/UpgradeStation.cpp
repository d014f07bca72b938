/*
 * Assembles the upgrade station as one object that carries the model, a trigger sphere and the
 * UpgradePoint component, then hangs a popup of three rows on the canvas. BuildPopup has BuildRow
 * lay out each row, copies the returned widget pointers into the station's fields and routes every
 * click back to a method of the station. No price or level is worked out here; the texts are only
 * starting values. The level's player must be set before the build, or the spark effect is left
 * out.
 */
#include "content/stations/UpgradeStation.h"

#include <string>

#include "content/models/BlobShadow.h"
#include "content/models/ModelParts.h"
#include "content/stations/StationPopup.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "game/economy/UpgradePoint.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kTriggerRadius = 1.3f;  // m: the pad and a step around it
using namespace popup_colors;
const Color kOpaquePanel = Rgb(0x1c2833);  // the planet must not show through the rows

// Local y = 0 is the floor, and the parts stack upwards without gaps: the base ends at 0.12, where
// the green ring starts, and the ring ends at 0.15. With the box sizes read as half extents, the
// pillar runs from 0.15 to 1.35, the arrow's shaft from 1.35 to 1.55, and the four-sided tip from
// there to 1.9. Changing one height means shifting what stands on it.
void BuildModel(GameObject& root) {
    MeshBuilder mesh;
    mesh.Tube(Vec3(0.0f), kUp, 0.12f, 1.0f, 0.95f, 10, Hex(0x2e3d4f))
        .Tube(Vec3(0.0f, 0.12f, 0.0f), kUp, 0.03f, 0.85f, 0.85f, 10, Hex(0x3cb371))
        .Box(Vec3(0.0f, 0.75f, -0.55f), Vec3(0.12f, 0.6f, 0.12f), Hex(0x5a6672))
        .Box(Vec3(0.0f, 1.45f, -0.55f), Vec3(0.28f, 0.1f, 0.05f), Hex(0xffd34d))
        .Tube(Vec3(0.0f, 1.55f, -0.55f), kUp, 0.35f, 0.3f, 0.0f, 4, Hex(0xffd34d));
    AddMeshPart(root.transform(), "Model", mesh, MakeModelMaterial("UpgradeStation"));
}

// Carries the widgets of one row from BuildRow to BuildPopup. The video button is kept as its
// object because it is switched on and off as a whole.
struct RowRefs {
    Button* buy;
    GameObject* ad;
    Text* cost;
    Text* next;
    Text* level1;
};

// One row: the ability and its level on the left, the buy button (price) or
// the next-planet notice on the right, the video button beside the buy one.
RowRefs BuildRow(Transform* panel, int index, const char* title, const char* icon) {
    // A step of 230 with rows 200 high leaves a gap of 30, so three rows take 2 * 230 + 200 = 660
    // units of the popup's height.
    RowLayout layout;
    layout.step = 230.0f;
    layout.height = 200.0f;
    layout.titleWidth = 220.0f;
    layout.titleRise = 35.0f;
    Transform* r = BuildStationRow(panel, index, layout, title, icon);
    RowRefs out{};
    out.level1 = MakeText("Level1", r, RectSpec::At({0.0f, 0.5f}, {160, -35}, {220, 60}), "Level 1",
                          40.0f, kGold);
    out.level1->alignment = HorizontalAlign::Left;

    // Both buttons are placed from the row's right edge: 20 of margin plus 220 of width ends at
    // 240, and the video button starts at 260, which keeps 20 between them.
    out.buy = MakeButton("Buy", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {220, 150}), kBuy);
    MakeIcon("Cash", T(out.buy), RectSpec::At({0.0f, 0.5f}, {40, 0}, {56, 56}), "cash");
    out.cost =
        MakeText("Cost", T(out.buy), RectSpec::At({0.5f, 0.5f}, {25, 0}, {150, 80}), "0", 46.0f);

    // The video button: a play disc and "FREE", in the column left of the price.
    Button* ad = MakeButton("Video", r, RectSpec::At({1.0f, 0.5f}, {-260, 0}, {220, 150}), kVideo);
    Image* disc = MakeImage("PlayDisc", T(ad), RectSpec::At({0.0f, 0.5f}, {18, 0}, {64, 64}),
                            Rgb(0xffffff, 0.25f), ImageShape::Circle);
    // The disc lies on top of the button; as a raycast target it could take the tap meant for the
    // button beneath it.
    disc->raycastTarget = false;
    MakeIcon("Play", T(disc), RectSpec::Fill(12.0f), "play");
    MakeText("Free", T(ad), RectSpec::At({0.5f, 0.5f}, {38, 0}, {130, 80}), "FREE", 46.0f);
    out.ad = ad->gameObject();
    // A new row shows only its price button; the video button and the notice below stay hidden
    // until they are switched on.
    out.ad->SetActive(false);

    // The width of 460 is 220 + 20 + 220, so the notice covers the place of both buttons and their
    // gap. It should therefore not be shown together with them.
    out.next = MakeText("Next", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {460, 150}),
                        "No More Upgrades", 40.0f, kGold);
    out.next->gameObject()->SetActive(false);
    return out;
}

GameObject* BuildPopup(UpgradePoint& station, GameCanvas& canvas) {
    // Hangs below the counters, so the cash stays in sight while buying.
    StationPopup popup =
        BuildStationPopup(canvas, "UpgradePopup", RectSpec::At({0.5f, 1.0f}, {0, -175}, {940, 900}),
                          kOpaquePanel, "Upgrades");
    Transform* p = popup.body;

    RowRefs sucker = BuildRow(p, 0, "Vacuum", "gear");
    RowRefs stack = BuildRow(p, 1, "Stack", "gem");
    RowRefs speed = BuildRow(p, 2, "Speed", "arrow");
    station.SuckerUp = sucker.buy;
    station.StackUp = stack.buy;
    station.SpeedUp = speed.buy;
    station.SuckerAd = sucker.ad;
    station.StackAd = stack.ad;
    station.SpeedAd = speed.ad;
    station.SuckerCost = sucker.cost;
    station.StackerCost = stack.cost;
    station.SpeedCost = speed.cost;
    station.SuckerNext = sucker.next;
    station.StackerNext = stack.next;
    station.SpeedNext = speed.next;
    station.SuckerLevel1 = sucker.level1;
    station.StackerLevel1 = stack.level1;
    station.SpeedLevel1 = speed.level1;

    OnClick(sucker.buy, &station, [](UpgradePoint& s) { s.UpgradeSucker(); });
    OnClick(stack.buy, &station, [](UpgradePoint& s) { s.UpgradeStacker(); });
    OnClick(speed.buy, &station, [](UpgradePoint& s) { s.UpgradeSpeed(); });
    // The order here decides the number that UpgradeAd receives: 0 for the vacuum, 1 for the
    // stack, 2 for the speed. It has to stay in step with what UpgradeAd does with each number.
    const RowRefs* rows[3] = {&sucker, &stack, &speed};
    // k is captured by value, so each handler keeps its own number after the loop has ended. The
    // rows array is needed only while the handlers are attached.
    for (int k = 0; k < 3; ++k)
        OnClick(rows[k]->ad->GetComponent<Button>(), &station,
                [k](UpgradePoint& s) { s.UpgradeAd(k); });

    OnClick(popup.close, &station, [](UpgradePoint& s) { s.Close(); });
    return popup.panel->gameObject();
}

// A short burst of golden sparks around the player.
ParticleSystem* BuildEffect(Transform& player) {
    GameObject* go = GameObject::Create("PlayerUpgardeEffect", &player);
    go->transform().SetLocalPosition(Vec3(0.0f, 0.8f, 0.0f));
    auto* ps = go->AddComponent<ParticleSystem>();
    // A one-off effect: without looping and playOnAwake it stays quiet until it is played from
    // outside.
    ps->main.duration = 0.6f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMax(0.5f, 0.9f);
    ps->main.startSpeed = MinMax(1.5f, 3.0f);
    ps->main.startSize = MinMax(0.08f, 0.16f);
    ps->main.startColor = Hex(0xffd34d);
    ps->main.gravityModifier = 0.3f;
    // The emitter is a child of the player, but sparks already in flight stay in the world and do
    // not follow a player who walks on.
    ps->main.simulationSpace = SimulationSpace::World;
    // With no steady rate, all 40 sparks come from the single burst at time 0, so the last is gone
    // after at most 0.9 s.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 40}};
    ps->shape.shapeType = EmitterShape::Sphere;
    ps->shape.radius = 0.4f;
    ps->look.sizeAtEnd = 0.2f;
    ps->look.alphaAtEnd = 0.0f;
    return ps;
}

}  // namespace

UpgradePoint* BuildUpgradeStation(ChunkManager& level, GameCanvas* canvas, Vec3 position) {
    GameObject* root = GameObject::Create("UpgradePoint");
    root->transform().SetPosition(position);
    BuildModel(*root);
    AddBlobShadow(root->transform(), 1.3f, 0.45f, 0.02f);
    // The centre is 0.6 m above the floor, so at floor level the sphere reaches sqrt(1.3² - 0.6²),
    // about 1.15 m, which is just past the base's radius of 1 m.
    auto* trigger = root->AddComponent<SphereCollider>(kTriggerRadius, Vec3(0.0f, 0.6f, 0.0f));
    trigger->SetIsTrigger(true);
    auto* station = root->AddComponent<UpgradePoint>();
    // Without a canvas no row is built either, so the station's button and text fields keep their
    // defaults along with UIPopUp.
    if (canvas) station->UIPopUp = BuildPopup(*station, *canvas);
    level.upgradePoint = station;
    station->level = &level;
    // The effect hangs under the player, not the station, so it plays wherever the player stands.
    if (level.player) level.PlayerUpgardeEffect = BuildEffect(level.player->transform());
    return station;
}

}  // namespace siphon
