/*
 * Sets up a planet's earning loop. AddPlanetStations builds the carried stack, the bill pool and
 * the selling station, then walks the planet's spots to place dig objects, cash objects and
 * fossils. The order matters: the station's gears and the cash objects are handed the pool, and
 * the drop point is handed the stack's object. Fossil spots take their numbers from a running
 * count that starts at FirstFossilPart, which adds up the counts of the earlier planets in the
 * catalogue.
 */
#include "content/stations/PlanetStations.h"

#include <string>

#include "content/ContentAssets.h"
#include "content/models/PlayerRig.h"
#include "content/models/StationModels.h"
#include "content/planets/PlanetData.h"
#include "content/stations/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/CashPool.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "game/terrain/CashObject.h"
#include "game/terrain/DigObjects.h"
#include "game/terrain/Fossil.h"

namespace siphon {

// Facing the cap's centre, so the station's front is seen from the start.
Vec3 TowardsCentre(Vec3 at) {
    // Height is dropped so the station stands upright. A spot closer than 0.001 to the centre axis
    // has no usable direction, and normalizing it would divide by nearly zero.
    Vec3 d(-at.x, 0.0f, -at.z);
    return glm::length(d) > 1e-3f ? glm::normalize(d) : kForward;
}

namespace {

const std::vector<int>& FossilCounts() {
    // The lambda runs on the first call and its result is kept for the rest of the run, so an
    // empty list after a failed read is not retried.
    static const std::vector<int> counts = [] {
        std::vector<int> out;
        auto text = AssetText("planets.json");
        PlanetCatalog catalog;
        std::string error;
        if (!text || !ParsePlanetCatalog(*text, catalog, error)) {
            // When the asset itself is missing the parser never runs, and the logged reason is
            // blank.
            Log::Error("Fossil numbering: no planet catalogue ({}); fossils count from 0", error);
            return out;
        }
        for (const PlanetParams& p : catalog.planets) out.push_back(p.fossils);
        return out;
    }();
    return counts;
}

}  // namespace

int FirstFossilPart(int planet) {
    const std::vector<int>& counts = FossilCounts();
    int first = 0;
    // Planets count from 1, so planet p's fossils sit at index p - 1. With counts 3, 2, 4, planet
    // 3 starts at 3 + 2 = 5 and planet 1 at 0.
    for (int p = 1; p < planet && p - 1 < static_cast<int>(counts.size()); ++p)
        first += counts[static_cast<size_t>(p - 1)];
    return first;
}

PlanetStations AddPlanetStations(ChunkManager& level, const PlanetData* planet,
                                 const PlayerRig& rig, GameCanvas* canvas) {
    World::BuildScope scope;
    PlanetStations out;

    if (rig.player && rig.player->Body) {
        out.stacker = BuildStack(rig.player->Body->transform());
        level.stacker = out.stacker;
        out.stacker->level = &level;
        out.stacker->pool = level.gemPool;
        if (canvas) BuildStackDisplay(*out.stacker, *canvas, rig.camera);
    } else {
        Log::Error("Planet stations: no player body to carry the stack");
    }

    GameObject* poolObject = GameObject::Create("CashPool");
    out.cashPool = poolObject->AddComponent<CashPool>();
    out.cashPool->CashPrefab = CashBillTemplate();

    const PlanetSpot* sell = planet ? planet->FindSpot("Station", "SellPoint") : nullptr;
    Vec3 at;
    if (sell) {
        at = sell->position;
    } else {
        Log::Warn("No selling spot on this planet; the station stands beside the player");
        // Four units along +x from the body, or from the origin when the rig has none.
        at =
            rig.body ? rig.body->transform().position() + Vec3(4.0f, 0.0f, 0.0f) : Vec3(4.0f, 0, 0);
    }
    SellingStation station = BuildSellingStation(at, TowardsCentre(at), rig.camera);
    out.dropPoint = station.dropPoint;
    out.gears = station.gears;
    level.gears = station.gears;
    station.gears->payee = &level;
    station.gears->pool = out.cashPool;
    if (out.stacker) station.dropPoint->Stacker = out.stacker->gameObject();

    if (!planet) return out;
    int cash = 0;
    // The catalogue's count for a planet must equal its number of Fossil spots, or numbers would
    // repeat or skip from one planet to the next.
    int fossil = FirstFossilPart(planet->planet);
    for (const PlanetSpot& spot : planet->spots) {
        if (spot.kind == "DigObject") {
            out.digObjects.push_back(BuildDigObject(spot));
            out.digObjects.back()->level = &level;
        } else if (spot.kind == "CashObject") {
            // Every other cash object, the first among them, is a treasure stone.
            CashObject* bank = BuildCashObject(spot, cash++ % 2 == 0);
            bank->level = &level;
            bank->payee = &level;
            bank->pool = out.cashPool;
            out.cashObjects.push_back(bank);
        } else if (spot.kind == "Fossil") {
            // A fossil may be split between planets: starting at 5, the first spot is part 2 of
            // fossil 1 and the next, 6, is part 0 of fossil 2.
            out.fossils.push_back(BuildFossil(spot, fossil / 3, fossil % 3));
            out.fossils.back()->level = &level;
            ++fossil;
        }
    }
    return out;
}

}  // namespace siphon
