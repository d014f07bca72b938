#pragma once
// The player as a planet scene holds it: the physics body, the visible
// character with its selectable models and pet anchors, the vacuum with its
// digging volume, stream, sound and effects, and the follow camera.
#include <array>
#include <cstdint>

#include "content/models/PlayerTuning.h"
#include "engine/core/Math.h"

namespace siphon {

class Camera;
class Digger;
class FloatingJoystick;
class PlayerCamera;
class PlayerCtrl;
class Rigidbody;

struct PlayerRigPlacement {
    Vec3 spawn{0.0f};  ///< where the feet stand; the planet's centre is the world origin
    FloatingJoystick* joystick = nullptr;
    int playerLayer = 0;           ///< layer of the body (tagged "Player")
    std::uint32_t fadeLayers = 0;  ///< scenery the camera fades when it blocks the view
    float rimRadius = 0.0f;        ///< m from the planet's axis to the rim's inner face; 0: no rim
    /// The collect effects' colours, one per soil section.
    std::array<Vec4, 3> sectionColors{Vec4(0.79f, 0.58f, 0.35f, 1.0f),
                                      Vec4(0.56f, 0.71f, 0.35f, 1.0f),
                                      Vec4(0.35f, 0.56f, 0.79f, 1.0f)};
};

struct PlayerRig {
    PlayerCtrl* player = nullptr;
    Rigidbody* body = nullptr;
    Digger* digger = nullptr;
    PlayerCamera* follow = nullptr;
    Camera* camera = nullptr;
};

/// Builds the rig in the active scene, the character facing +z.
PlayerRig BuildPlayerRig(const PlayerTuning& tuning, const PlayerRigPlacement& placement);

}  // namespace siphon
