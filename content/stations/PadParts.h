#pragma once
// Pieces every pad builder uses: the pad's object with its trigger volume,
// the offer popup on the level's canvas, and the on-screen timer of a tool.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace siphon {

class GameCanvas;
class GameObject;
class Transform;
struct PlanetSpot;

inline constexpr float kPadRadius = 1.1f;  ///< m: the pad and half a step around it

struct Offer {
    GameObject* popup = nullptr;
    Button* video = nullptr;
    Button* free = nullptr;   ///< laid over the video button while the grant is free
    Text* counter = nullptr;  ///< "READY" or the cool-down left
};

/// The offer over the upper screen, hidden; none without a canvas.
Offer BuildOffer(GameCanvas* canvas, const std::string& title, const std::string& line);

/// A tool pad's counter ("READY" or the cool-down left), kept over the pad on
/// screen; none without a canvas.
Text* BuildPadCounter(GameCanvas* canvas, GameObject& pad, Camera* cam);

/// A tool's running timer under the stack counter: a label and two bars
/// (the outline and the fill). Hidden; none without a canvas.
struct ToolTimer {
    GameObject* set = nullptr;
    Image* fill1 = nullptr;
    Image* fill2 = nullptr;
};
ToolTimer BuildToolTimer(GameCanvas* canvas, const std::string& label, unsigned color);

/// An object under `parent` at `at` with a trigger ball of `radius` above it.
GameObject* PadObject(const char* name, Transform& parent, Vec3 at, float radius);
/// The spot's position raised to the soil's top.
Vec3 OnSoil(const PlanetSpot& spot);

}  // namespace siphon
