#pragma once
// The first planet's tutorial with its camera target, its two guide lines on
// the ground and its stack-full hint.
namespace siphon {

class GameCanvas;
class GameObject;
class ChunkManager;
class PlayerCamera;
class Stacker;
class Tut;

struct TutorialStations {
    GameObject* selling = nullptr;
    GameObject* upgrade = nullptr;
    GameObject* shop = nullptr;
    GameObject* rocket = nullptr;  ///< none on a planet without a rocket yet: that pan is skipped
};

Tut* BuildTutorial(ChunkManager& level, GameCanvas& canvas, PlayerCamera* camera, Stacker* stacker,
                   GameObject* player, const TutorialStations& stations);

}  // namespace siphon
