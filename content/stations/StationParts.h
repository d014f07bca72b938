#pragma once
// The builders behind AddPlanetStations, one per kind of object.
#include "engine/core/Math.h"

namespace siphon {

class Camera;
class CashObject;
class DigObjects;
class DropPoint;
class Fossil;
class GameCanvas;
class GameObject;
class Gears;
class Stacker;
class Transform;
struct PlanetSpot;

/// The stack anchor on the character's `body`, with its pickup sphere and the
/// black hole's centre in front of the nozzle.
Stacker* BuildStack(Transform& body);
/// The horizontal direction from `at` to the planet's centre line (forward at the centre):
/// the way a station built there faces.
Vec3 TowardsCentre(Vec3 at);
/// The counter, fill bar, full signs, boost sign and power timers on the canvas.
void BuildStackDisplay(Stacker& stack, GameCanvas& canvas, Camera* camera);

struct SellingStation {
    DropPoint* dropPoint = nullptr;
    Gears* gears = nullptr;
};
/// The station house at `at` facing `facing` (a horizontal direction), its
/// selling zone in front and the cash conveyor with its pickup pad beside it.
SellingStation BuildSellingStation(Vec3 at, Vec3 facing, Camera* cam);

DigObjects* BuildDigObject(const PlanetSpot& spot);
CashObject* BuildCashObject(const PlanetSpot& spot, bool treasure);
Fossil* BuildFossil(const PlanetSpot& spot, int fossilIndex, int fossilPart);

}  // namespace siphon
