#pragma once
// Designer-tuned numbers of the player rig, read from content/assets/player.json.
// Every field has a default, so the file only lists what it changes.
#include <string_view>

#include "engine/core/Math.h"

namespace siphon {

struct PlayerTuning {
    // The physics body.
    float mass = 1.0f;          ///< kg
    float drag = 8.0f;          ///< 1/s; with the push, sets the walking pace
    float bodyRadius = 0.32f;   ///< m, the capsule's radius
    float bodyHeight = 1.1f;    ///< m, the capsule from end to end
    float moveSpeed = 2000.0f;  ///< push before the level state sets it from the speed formula

    // The follow camera.
    /// m the camera's spot stands further out from the planet's centre than the body
    /// (spherical mode: dis = 1 + rise / the start's distance from the centre).
    float cameraRise = 0.0f;
    Vec3 cameraOffset{0.0f, 9.0f, -2.5f};  ///< m from the body: up and behind
    float cameraSmooth = 3.0f;             ///< per second
    float fieldOfView = 55.0f;             ///< degrees, vertical
    float lookAhead = 2.0f;                ///< m ahead of the player the camera looks
    Vec2 restBox{200.0f, 350.0f};          ///< pixels of a 1080 x 1920 screen, from its centre
    /// m the camera's aim keeps inside the rim: x ahead of the camera, y behind it, z aside.
    Vec3 rimMargin{2.5f, 2.5f, 1.6f};

    // The vacuum.
    float diggerRadius = 0.8f;            ///< m, the digging ball
    Vec3 diggerCenter{0.0f, 0.1f, 1.2f};  ///< m in the body's frame: in front, at the soil
    float suctionVel = 3.0f;              ///< m/s of the stream into the nozzle
    float shapeZ = 1.1f;                  ///< m in front of the nozzle the stream starts
    float shapeRad = 0.4f;                ///< m
    float uDEccentricity = 2.0f;
    Vec2 sinFrequency{5.0f, 6.0f};  ///< rad/s
    Vec2 sinMultiplier{0.5f, 0.5f};
    float suctionRate = 60.0f;  ///< particles per second
    int suctionMaxParticles = 120;

    // Where the two pets walk, in the body's frame.
    Vec3 pet1Point{-0.8f, 0.0f, -0.6f};
    Vec3 pet2Point{0.8f, 0.0f, -0.6f};
};

/// Reads the fields present in `text`; a badly typed field is logged and keeps
/// its default. False (logged) when the text is not a JSON object at all.
bool ParsePlayerTuning(std::string_view text, PlayerTuning& out);
/// The compiled-in player.json, read once; the defaults where it is unusable.
const PlayerTuning& TunedPlayerTuning();

}  // namespace siphon
