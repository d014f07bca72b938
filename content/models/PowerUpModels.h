#pragma once
// Low-poly looks of the power-up pads, the bomb and its pickup, and their
// bursts: each pad a ring in its kind's colour with a sign above it, readable
// from the follow camera on a phone.
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace siphon {

class GameObject;
class Transform;

/// A pad's base and sign; `color` is the kind's (0xRRGGBB), `icon` its shape:
/// 0 magnet, 1 stack, 2 gun, 3 dynamite, 4 drone, 5 black hole, 6 jetpack.
GameObject* AddPadModel(Transform& pad, unsigned color, int icon);
/// A bare grey base without a sign: where a pad or station will stand once
/// it is earned.
GameObject* AddPlaceholderModel(Transform& at);
/// The bomb lying on the ground (also the pickup's look).
GameObject* AddBombModel(Transform& parent);
/// A short burst of sparks in `color`, gone after a second.
Template BurstEffect(const char* name, unsigned color, int count);

}  // namespace siphon

namespace siphon {

/// The black hole: a dark core inside a purple swirl ring.
GameObject* AddBlackHoleModel(Transform& parent);
/// The jetpack on the character's back: a tank with two nozzles.
GameObject* AddJetPackModel(Transform& parent);
/// A flat ring that marks the soil under the flying character.
GameObject* AddGroundMarkerModel(Transform& parent);
/// The drone: a body with four rotors; its pad is built with AddPadModel.
GameObject* AddDroneModel(Transform& parent);

}  // namespace siphon
