#pragma once
// The first planet's tutorial with its camera target, its two guide lines on
// the ground and its stack-full hint; and on every planet the cash guides to
// the worker station and the auto-miner's pad, which also bring out the
// black-hole pad and the pet station once enough planets are open.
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
class Tut2;
class Tut3;
struct EarnedStations;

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

struct CashTutorials {
    Tut2* workers = nullptr;  ///< none where the planet has no worker station
    Tut3* miner = nullptr;
};

/// The two cash guides; each waits while the other's line or one of the
/// planet 1 tour's lines (`tour`, when there is one) shows.
CashTutorials BuildCashTutorials(ChunkManager& level, GameCanvas* canvas, GameObject* player,
                                 GameObject* workerStation, GameObject* minerPad,
                                 const EarnedStations& earned, const Tut* tour);

}  // namespace siphon
