#pragma once
// The first planet's tutorial with its camera target, its two guide lines on
// the ground and its stack-full hint.
#include <string>

#include "engine/core/Math.h"

namespace siphon {

class GameCanvas;
class LineRenderer;
class GameObject;
class ChunkManager;
class PlayerCamera;
class Stacker;
class Tut;

/// A bright band on the ground from `from` (hidden): its point 1 is moved to
/// whoever it leads, so it reads as "this way". The tutorial and the side
/// levels' exits use it.
LineRenderer* BuildGuideLine(const std::string& name, GameObject* from, Vec4 color);

struct TutorialStations {
    GameObject* selling = nullptr;
    GameObject* upgrade = nullptr;
    GameObject* shop = nullptr;
    GameObject* rocket = nullptr;  ///< none on a planet without a rocket yet: that pan is skipped
};

Tut* BuildTutorial(ChunkManager& level, GameCanvas& canvas, PlayerCamera* camera, Stacker* stacker,
                   GameObject* player, const TutorialStations& stations);

}  // namespace siphon
