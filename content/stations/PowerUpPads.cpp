/*
 * Places a planet's boost pads, bomb pickups and tool pads, and gives the level its bomb template.
 * Spots of one kind are told apart by their order in the planet's list, so that order decides
 * which pad stands where. The stations must exist first, because their stacker is passed on to the
 * boost pads. The dynamite manager and the tool pads come before the check for planet and save
 * node; boosts and pickups follow it, are parented to the save's power-up node, and are registered
 * by the closing Init.
 */
#include "content/stations/PowerUpPads.h"

#include <string>

#include "content/models/PlayerRig.h"
#include "content/models/PowerUpModels.h"
#include "content/planets/PlanetData.h"
#include "content/stations/PadParts.h"
#include "content/stations/PlanetStations.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/persistence/PowerUpsManager.h"
#include "game/persistence/SaveDataManager.h"
#include "game/powerups/Bomb.h"
#include "game/powerups/BoostPad.h"
#include "game/powerups/ExtraDynamite.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kPickupRadius = 0.7f;  // m
constexpr float kBlastRadius = 2.2f;   // m of soil a bomb digs around itself
// Serves both as the clip's length and as the moment the blast volume goes off, so the two cannot
// drift apart.
constexpr float kBlastTime = 0.4f;     // s the blast volume stays on

// Pad must derive from BoostPad: the fields set here and both button handlers go through that
// base, so the three boosts differ just in type, name, colour, icon and text.
template <class Pad>
BoostPad* BuildBoost(const char* name, unsigned color, int icon, const char* line,
                     const PlanetSpot& spot, Transform& parent, ChunkManager& level,
                     Stacker* stacker, GameCanvas* canvas) {
    GameObject* go = PadObject(name, parent, OnSoil(spot), kPadRadius);
    AddPadModel(go->transform(), color, icon);
    auto* pad = go->AddComponent<Pad>();
    pad->level = &level;
    pad->stacker = stacker;
    pad->Effect = BurstEffect("BoostEffect", color, 50);
    Offer offer = BuildOffer(canvas, name, line);
    pad->UIPopUp = offer.popup;
    // An offer may come without a free button, so its object is read behind a check and pad->Free
    // otherwise keeps its default.
    if (offer.free) pad->Free = offer.free->gameObject();
    OnClick(offer.video, pad, [](BoostPad& p) { p.Activate(); });
    OnClick(offer.free, pad, [](BoostPad& p) { p.ActivateClear(); });
    return pad;
}

// The dropped bomb: a fuse, then a blast volume that the explosion clip
// switches on for its length, growing a fireball, and removes at its end.
Template BombTemplate() {
    return Template("Bomb", [](GameObject& root) {
        AddBombModel(root.transform());
        auto* blast = root.AddComponent<SphereCollider>(kBlastRadius);
        blast->SetIsTrigger(true);
        // Off from the start, so nothing is caught in the blast while the fuse burns; the clip
        // turns it on.
        blast->SetEnabled(false);
        root.AddComponent<Rigidbody>()->SetIsKinematic(true);  // so that static tiles report
        auto* bomb = root.AddComponent<Bomb>();
        bomb->Effect = BurstEffect("Explosion", 0xff7a1c, 90);
        // Sounds are optional: a clip that is not loaded leaves the field at its default, and the
        // bomb is built all the same.
        if (AudioClips::Has("fuse")) bomb->Fuse = AudioClips::Get("fuse");
        if (AudioClips::Has("explosion")) bomb->Explossion = AudioClips::Get("explosion");
        auto* anim = root.AddComponent<Animation>();
        // The clip outlives this function, so it holds a Ref that it can test before use instead
        // of the bare pointer.
        Ref<SphereCollider> volume(blast);
        anim->AddClip({"Explode", kBlastTime, false, [volume](GameObject& go, float t) {
                           if (volume) volume->SetEnabled(t < kBlastTime);
                           // Grows evenly from 1 at the start through 2 at 0.2 s to 3 at 0.4 s.
                           // The scale is set on the root, so the model grows with it.
                           const float s = 1.0f + 2.0f * t / kBlastTime;
                           go.transform().SetLocalScale(Vec3(s));
                       }});
    });
}

}  // namespace

PowerUpPads AddPowerUpPads(ChunkManager& level, const PlanetData* planet, const PlayerRig& rig,
                           const PlanetStations& stations, GameCanvas* canvas,
                           SaveDataManager& save) {
    PowerUpPads out;
    Stacker* stacker = stations.stacker;
    level.BombPrefab = BombTemplate();
    GameObject* managers = GameObject::Create("ToolManagers");
    // One manager is shared by the level, the save and the dynamite pad; a second one would split
    // their state.
    out.extraDynamiteManager = managers->AddComponent<ExtraDynamiteManager>();
    level.extraDynamiteManager = out.extraDynamiteManager;
    save.extraDynamiteManager = out.extraDynamiteManager;
    // Tool pads are used again and again: they stay out of the list of used pads.
    GameObject* toolPads = GameObject::Create("ToolPads");
    // Holds pointers into planet->spots, in list order. They stay valid because the list is const
    // here and outlives the call, and the pad loop below relies on the addresses.
    std::vector<const PlanetSpot*> toolSpots;
    if (planet)
        for (const PlanetSpot& spot : planet->spots)
            if (spot.kind == "ToolPad") toolSpots.push_back(&spot);
    // Gives null when the planet has fewer tool spots than asked for. Index 0 is kept for the
    // extra dynamite pad built below; 1 to 3 go to AddToolPads.
    auto toolSpot = [&](std::size_t k) { return k < toolSpots.size() ? toolSpots[k] : nullptr; };
    out.tools = AddToolPads(level, rig, stations, canvas, save, managers->transform(),
                            toolPads->transform(), toolSpot(1), toolSpot(2), toolSpot(3));
    // By this point the managers, the bomb template and the AddToolPads result are in place.
    // Boosts, pickups and the extra dynamite pad are left out, so out.extraDynamite stays null.
    if (!planet || !save.powerUps) return out;
    Transform& parent = save.powerUps->transform();

    int boost = 0;
    for (const PlanetSpot& spot : planet->spots) {
        if (spot.kind != "Station" || spot.name != "PowerUp") continue;
        // The counter advances on PowerUp clearings alone: the first gets the gun boost, the
        // second the magnet, the third the stack boost, and a fourth or later one stays empty.
        // Reordering the spots would move the pads.
        switch (boost++) {
            case 0:
                out.boosts.push_back(BuildBoost<GunBoost>("GunBoost", 0xe8483a, 2,
                                                          "Dig five times as hard for 10 s", spot,
                                                          parent, level, stacker, canvas));
                break;
            case 1:
                out.boosts.push_back(BuildBoost<Magnet>("Magnet", 0x3a7ae0, 0,
                                                        "Pick up gems from far for 10 s", spot,
                                                        parent, level, stacker, canvas));
                break;
            case 2:
                out.boosts.push_back(BuildBoost<StackBoost>("StackBoost", 0x8c52d8, 1,
                                                            "Carry without limit for 10 s", spot,
                                                            parent, level, stacker, canvas));
                break;
            default:
                break;
        }
    }
    int bombs = 0;
    for (const PlanetSpot& spot : planet->spots) {
        // Compares addresses, not contents, so exactly the first tool spot matches. With no tool
        // spots the right side is null, which no element's address equals. Later tool spots fall
        // through both branches, having been handled by AddToolPads.
        if (&spot == toolSpot(0)) {
            // Parented to toolPads and not to the save's node, since this pad can be used
            // repeatedly.
            GameObject* go =
                PadObject("ExtraDynamite", toolPads->transform(), OnSoil(spot), kPadRadius);
            GameObject* look = AddPadModel(go->transform(), 0xd8283a, 3);
            auto* pad = go->AddComponent<ExtraDynamiteTrigger>();
            pad->level = &level;
            pad->extraDynamiteManager = out.extraDynamiteManager;
            pad->Meah = look;
            Offer offer = BuildOffer(canvas, "Dynamite", "Two bombs to blast the soil");
            pad->UIPopUp = offer.popup;
            if (offer.free) pad->Free = offer.free->gameObject();
            pad->Counter = BuildPadCounter(canvas, *go, rig.camera);
            OnClick(offer.video, static_cast<ToolPad*>(pad), [](ToolPad& p) { p.Use(); });
            OnClick(offer.free, static_cast<ToolPad*>(pad), [](ToolPad& p) { p.UseCleared(); });
            out.extraDynamite = pad;
        } else if (spot.kind == "BombPickup") {
            GameObject* go = PadObject("BombPickup", parent, OnSoil(spot), kPickupRadius);
            // Numbers run from 1 in spot order, so the same spot list gives each pickup the same
            // name on every build.
            go->name = "BombPickup" + std::to_string(++bombs);
            AddBombModel(go->transform());
            auto* pickup = go->AddComponent<BombCollectable>();
            pickup->level = &level;
            pickup->Effect = BurstEffect("BombPickupEffect", 0xffd34d, 30);
            out.bombs.push_back(pickup);
        }
    }
    // The save lists the node's children as they are now: pads first built
    // here must be in that list.
    save.powerUps->Init();
    return out;
}

}  // namespace siphon
