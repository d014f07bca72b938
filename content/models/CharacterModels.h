#pragma once
// The character's selectable models, one per shop item of each kind: skins,
// vacuums and vehicles. Every model is built in the Body's frame (origin at
// the feet, y up, +z the way the character faces), so any skin fits any
// vacuum and any vehicle.
#include "engine/core/GameObject.h"

namespace siphon {

/// Where the models meet, in the Body's frame.
struct CharacterLayout {
    static constexpr float kDeck =
        0.12f;  ///< m the feet stand above the Body's origin (on the vehicle)
    static constexpr float kHip = 0.42f;               ///< m above the feet, where the legs swing
    static constexpr Vec3 kMouth{0.0f, 0.36f, 0.78f};  ///< the nozzle's mouth
    static constexpr Vec3 kMouthAxis{0.0f, -0.55f, 0.83f};  ///< unit; the way the mouth faces
};

int SkinCount();
int VacuumCount();
int VehicleCount();

/// Skin `index` (clamped to the known ones) under `parent`: a "Torso" part and two
/// legs, "LegL" and "LegR", pivoting at the hip.
GameObject* BuildSkin(int index, Transform& parent);
/// Vacuum `index` under `parent`: tank, hose and a "Nozzle" whose Animation clip
/// "Blow" pulses while the vacuum sucks.
GameObject* BuildVacuum(int index, Transform& parent);
/// Vehicle `index` under `parent`, under the feet.
GameObject* BuildVehicle(int index, Transform& parent);

}  // namespace siphon
