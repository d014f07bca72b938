/*
 * Builds the black hole, jetpack and drone power-ups and links them to the player, the stack and
 * the level. The black hole and jetpack are split in two: a manager that holds the player's parts
 * and timer, and a pad on the ground that makes the offer and points to that manager. The drone is
 * a single object that does both jobs. AddToolPads is the entry point and needs the player rig and
 * the stations to exist already, because their parts are stored in the tools here.
 */
#include "content/stations/ToolPads.h"

#include "content/models/PlayerRig.h"
#include "content/models/PowerUpModels.h"
#include "content/planets/PlanetGenerator.h"
#include "content/stations/PadParts.h"
#include "content/stations/PlanetStations.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animation.h"
#include "game/core/Layers.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/persistence/SaveDataManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/BlackHole.h"
#include "game/powerups/Drone.h"
#include "game/powerups/JetPack.h"
#include "game/selling/DropPoint.h"
#include "game/terrain/Digger.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kToolVacuumScale = 1.6f;  // the tools' vacuums reach wider than the normal one

// A second vacuum beside the player's own, hidden until its tool swaps it in;
// it shows the same suction look and effects as the normal one.
GameObject* AddToolVacuum(const char* name, const Digger& normal, Vec3 offset) {
    // Made a sibling of the normal vacuum, so it follows the character and stays usable while that
    // one is switched off. The normal vacuum must therefore have a parent.
    Transform& body = *normal.transform().parent();
    GameObject* go = GameObject::Create(name, &body);
    go->transform().SetLocalPosition(normal.transform().localPosition() + offset);
    const auto* ball = normal.GetComponent<SphereCollider>();
    // A normal vacuum without a sphere counts as radius 0.8, which gives 0.8 * 1.6 = 1.28 here.
    go->AddComponent<SphereCollider>((ball ? ball->radius() : 0.8f) * kToolVacuumScale)
        ->SetIsTrigger(true);
    auto* carrier = go->AddComponent<Rigidbody>();
    // Kinematic and without gravity: the vacuum is carried by its parent, and physics must not
    // move it away.
    carrier->SetIsKinematic(true);
    carrier->SetUseGravity(false);
    auto* digger = go->AddComponent<Digger>();
    digger->DefaultLine = normal.DefaultLine;
    // Its own suction sound: the normal vacuum's source is switched off with it.
    if (const AudioSource* sound = normal.audioSource.Get()) {
        auto* own = go->AddComponent<AudioSource>();
        own->clip = sound->clip;
        own->loop = sound->loop;
        own->volume = sound->volume;
        digger->audioSource = own;
    }
    digger->blowerAnim = normal.blowerAnim;
    digger->CollectEffect = normal.CollectEffect;
    digger->StoneCollect = normal.StoneCollect;
    go->SetActive(false);
    return go;
}

// A single puff of 12 particles with no steady emission. It does not play on creation, so it has
// to be started for each payout. World space leaves the particles where they appeared while the
// character walks on.
ParticleSystem* AddCashBurst(Transform& at) {
    GameObject* go = GameObject::Create("CashEffect", &at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 0.3f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMax(0.4f, 0.7f);
    ps->main.startSpeed = MinMax(1.5f, 2.5f);
    ps->main.startSize = MinMax(0.1f, 0.18f);
    ps->main.startColor = Vec4(0.45f, 0.9f, 0.45f, 1.0f);
    ps->main.simulationSpace = SimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 12}};
    ps->look.alphaAtEnd = 0.0f;
    return ps;
}

// Pad must derive from ToolPad, since both buttons are wired through that base: the video button
// calls Use and the free button UseCleared. Level, model, popup and counter are set here; the
// caller still has to set the pad's manager.
template <class Pad>
Pad* BuildToolPad(const char* name, const char* title, const char* line, unsigned color, int icon,
                  const PlanetSpot& spot, Transform& parent, ChunkManager& level,
                  GameCanvas* canvas, Camera* cam) {
    GameObject* go = PadObject(name, parent, OnSoil(spot), kPadRadius);
    GameObject* look = AddPadModel(go->transform(), color, icon);
    auto* pad = go->AddComponent<Pad>();
    pad->level = &level;
    pad->Meah = look;
    Offer offer = BuildOffer(canvas, title, line);
    pad->UIPopUp = offer.popup;
    // The free button is optional, so it is checked before its object is taken.
    if (offer.free) pad->Free = offer.free->gameObject();
    pad->Counter = BuildPadCounter(canvas, *go, cam);
    OnClick(offer.video, static_cast<ToolPad*>(pad), [](ToolPad& p) { p.Use(); });
    OnClick(offer.free, static_cast<ToolPad*>(pad), [](ToolPad& p) { p.UseCleared(); });
    return pad;
}

// Finds the visible vacuum by its child name \"Vacuums\". A missing player, body or child gives
// null, so renaming that child in the model loses the link without an error.
GameObject* VacuumLook(const PlayerRig& rig) {
    if (!rig.player || !rig.player->Body) return nullptr;
    Transform* holder = rig.player->Body->transform().Find("Vacuums");
    return holder ? holder->gameObject() : nullptr;
}

BlackHoleManager* BuildBlackHole(ChunkManager& level, const PlayerRig& rig, Stacker* stacker,
                                 GameCanvas* canvas, Transform& managers) {
    auto* tool =
        GameObject::Create("BlackHoleManager", &managers)->AddComponent<BlackHoleManager>();
    tool->level = &level;
    tool->stacker = stacker;
    tool->player = rig.player;
    // Without a digger in the rig neither vacuum is set. With one, the second sits exactly on the
    // first and differs in reach.
    if (rig.digger) {
        tool->Digger1 = rig.digger->gameObject();
        tool->Digger2 = AddToolVacuum("BlackHoleDigger", *rig.digger, Vec3(0.0f));
    }
    tool->StacticBody = VacuumLook(rig);
    // Needs the centre made by BuildStack. Without it the tool gets neither the hole's model nor
    // the cash burst.
    if (stacker && stacker->blackHoleCenter) {
        GameObject* hole = AddBlackHoleModel(stacker->blackHoleCenter->transform());
        hole->SetActive(false);
        tool->BlackHole = hole;
        tool->CashEffect = AddCashBurst(stacker->blackHoleCenter->transform());
    }
    ToolTimer timer = BuildToolTimer(canvas, "Black hole", 0x8c52d8);
    tool->UISet = timer.set;
    tool->UIFill1 = timer.fill1;
    tool->UIFill2 = timer.fill2;
    // The level gets the manager even when no pad is placed for it.
    level.blackHoleManager = tool;
    return tool;
}

JetPackManager* BuildJetPack(ChunkManager& level, const PlayerRig& rig, Stacker* stacker,
                             GameCanvas* canvas, Transform& managers) {
    auto* tool = GameObject::Create("JetPackManager", &managers)->AddComponent<JetPackManager>();
    tool->level = &level;
    tool->stacker = stacker;
    tool->player = rig.player;
    if (rig.player) tool->Decoy = rig.player->PlayerDecoy;
    tool->DecoyRb = rig.body;
    if (rig.digger) {
        tool->Digger1 = rig.digger->gameObject();
        // Up in the air the vacuum still reaches the soil below.
        tool->Digger2 =
            AddToolVacuum("JetPackDigger", *rig.digger, Vec3(0.0f, -JetPackManager::kRise, 0.0f));
    }
    tool->StacticBody = VacuumLook(rig);
    if (rig.player && rig.player->Body) {
        GameObject* pack = AddJetPackModel(rig.player->Body->transform());
        // At the back of the body, 1.1 up and 0.35 behind.
        pack->transform().SetLocalPosition(Vec3(0.0f, 1.1f, -0.35f));
        pack->SetActive(false);
        tool->JetPack = pack;
        GameObject* marker = GameObject::Create("JetpackGround", &managers);
        AddGroundMarkerModel(marker->transform());
        auto* ground = marker->AddComponent<JetpackGround>();
        ground->JetPack = pack;
        // A mask with one bit per layer, unlike an object's own layer field, which takes a plain
        // layer number.
        ground->layer = (1u << Layers::kTiles) | (1u << Layers::kGround);
        // The marker shows while the jetpack does.
        marker->transform().SetParent(&pack->transform(), false);
    }
    ToolTimer timer = BuildToolTimer(canvas, "Jetpack", 0xff7a1c);
    tool->UISet = timer.set;
    tool->UIFill1 = timer.fill1;
    tool->UIFill2 = timer.fill2;
    level.jetPackManager = tool;
    return tool;
}

Drone* BuildDrone(ChunkManager& level, const PlayerRig& rig, const PlanetStations& stations,
                  GameCanvas* canvas, const PlanetSpot& spot, Transform& parent) {
    GameObject* go = PadObject("Drone", parent, OnSoil(spot), kPadRadius);
    AddPadModel(go->transform(), 0x2fb8a8, 4);
    auto* drone = go->AddComponent<Drone>();
    GameObject* body = GameObject::Create("Body", &go->transform());
    body->transform().SetLocalPosition(Vec3(0.0f, 1.5f, 0.0f));
    AddDroneModel(body->transform());
    drone->Body = body;
    // Both points are children of the body, so they move and turn with it.
    drone->CollectPoint = GameObject::Create("CollectPoint", &body->transform());
    drone->LookTarget = GameObject::Create("LookTarget", &body->transform());
    auto* spin = body->AddComponent<Animation>();
    spin->AddClip({"Take", 0.5f, true, [](GameObject& b, float t) {
                       // 720 degrees a second over 0.5 s is one full turn, so the loop closes
                       // without a jump. At t = 0.25 the body has turned 180 degrees.
                       b.transform().SetLocalRotation(EulerToQuat(Vec3(0.0f, 720.0f * t, 0.0f)));
                   }});
    drone->dropAnim = spin;
    drone->level = &level;
    drone->stacker = stations.stacker;
    drone->player = rig.player;
    drone->camera = rig.follow;
    // Without a selling station the drone's drop point is left unset.
    if (stations.dropPoint) drone->DropPoint = stations.dropPoint->gameObject();
    Offer offer = BuildOffer(canvas, "Drone", "The drone sells your whole stack");
    drone->UIPopUp = offer.popup;
    if (offer.free) drone->Free = offer.free->gameObject();
    OnClick(offer.video, drone, [](Drone& d) { d.Use(); });
    OnClick(offer.free, drone, [](Drone& d) { d.UseCleared(); });
    return drone;
}

}  // namespace

// The managers are made in every case, a pad only where a spot is given; a null spot leaves that
// pad out of the result. Managers come first because the pads store pointers to them, and the save
// manager receives them as well.
ToolPads AddToolPads(ChunkManager& level, const PlayerRig& rig, const PlanetStations& stations,
                     GameCanvas* canvas, SaveDataManager& save, Transform& managers,
                     Transform& pads, const PlanetSpot* blackHoleSpot,
                     const PlanetSpot* jetPackSpot, const PlanetSpot* droneSpot) {
    ToolPads out;
    out.blackHoleManager = BuildBlackHole(level, rig, stations.stacker, canvas, managers);
    out.jetPackManager = BuildJetPack(level, rig, stations.stacker, canvas, managers);
    save.blackHoleManager = out.blackHoleManager;
    save.jetPackManager = out.jetPackManager;
    if (blackHoleSpot) {
        out.blackHole = BuildToolPad<BlackHoleTrigger>(
            "BlackHole", "Black hole", "Swallow gems for cash for 15 s", 0x8c52d8, 5,
            *blackHoleSpot, pads, level, canvas, rig.camera);
        out.blackHole->blackHoleManager = out.blackHoleManager;
        // The pad starts hidden and the marker stands at the same spot in its place. The marker is
        // a sibling under the pads' parent, since as a child it would be hidden along with the
        // pad.
        out.blackHole->gameObject()->SetActive(false);
        GameObject* marker = GameObject::Create("BlackHoleMarker", &pads);
        marker->transform().SetPosition(OnSoil(*blackHoleSpot));
        AddPlaceholderModel(marker->transform());
        out.blackHoleMarker = marker;
    }
    if (jetPackSpot) {
        out.jetPack = BuildToolPad<JetPackTrigger>(
            "JetPack", "Jetpack", "Fly and dig five times as hard for 15 s", 0xff7a1c, 6,
            *jetPackSpot, pads, level, canvas, rig.camera);
        out.jetPack->jetPackManager = out.jetPackManager;
    }
    if (droneSpot) out.drone = BuildDrone(level, rig, stations, canvas, *droneSpot, pads);
    return out;
}

}  // namespace siphon
