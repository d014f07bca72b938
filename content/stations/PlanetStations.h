#pragma once
// What a planet scene gains to close the loop from soil to cash: the stack on
// the character's back with its counter on the canvas, the cash-bill pool,
// the selling station with its collect point and cash conveyor beside the
// base, and the planet's dig objects, cash objects and fossils at the spots
// the generator chose for them.
#include <vector>

namespace siphon {

class CashObject;
class CashPool;
class ChunkManager;
class DigObjects;
class DropPoint;
class Fossil;
class GameCanvas;
class Gears;
class Stacker;
struct PlanetData;
struct PlayerRig;

struct PlanetStations {
    Stacker* stacker = nullptr;
    CashPool* cashPool = nullptr;
    DropPoint* dropPoint = nullptr;
    Gears* gears = nullptr;
    std::vector<DigObjects*> digObjects;
    std::vector<CashObject*> cashObjects;
    std::vector<Fossil*> fossils;
};

/// Builds them into the active scene and links the level state's `stacker`
/// and `gears`. Without planet data the station stands beside the player and
/// nothing is buried (logged); without a canvas the stack shows no counter.
PlanetStations AddPlanetStations(ChunkManager& level, const PlanetData* planet,
                                 const PlayerRig& rig, GameCanvas* canvas);

/// Fossil parts are numbered across the planets in order, three to a fossil:
/// the k-th fossil spot of `planet` is part (first + k) mod 3 of fossil
/// (first + k) div 3, with `first` the fossil spots of the planets before it.
int FirstFossilPart(int planet);

}  // namespace siphon
