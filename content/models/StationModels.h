#pragma once
// The selling station's looks: the station house with its hopper, the cash
// conveyor, the pickup pad and the cash bill. Low-poly, vertex coloured, in
// each model's own frame (y up, +z forward).
#include <memory>

#include "content/models/LowPoly.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace siphon {

/// The station house, 2.2 m wide, 1.8 m deep and 2 m tall, its hopper on top.
MeshBuilder SellingStationMesh();
/// A belt 0.9 m wide and `length` long along +z on two rails.
MeshBuilder ConveyorMesh(float length);
/// A flat pad of `half` half-size lying on the ground, with a cash sign.
MeshBuilder PickupPadMesh(Vec2 half);
/// A green banknote bundle: 0.36 m along x, 0.6 m along z, 0.12 m thick.
MeshBuilder BillMesh();

/// A material the follow camera may fade when the scenery blocks its view:
/// transparent-capable, drawn opaque at full alpha.
std::shared_ptr<Material> FadeableMaterial(const char* name);

/// The cash bill: its mesh and nothing else (bills fly by code, not physics).
Template CashBillTemplate();

}  // namespace siphon
