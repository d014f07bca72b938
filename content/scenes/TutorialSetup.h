#pragma once
// The first planet's tutorial with its camera target, its two guide lines on
// the ground and its stack-full hint; and on every planet the cash guides to
// the worker station and the auto-miner's pad, which also bring out the
// black-hole pad and the pet station once enough planets are open.
namespace siphon {

class GameCanvas;
class GameObject;
class ChunkManager;
class PlayerCamera;
class Stacker;
class Tut;
class Tut2;
class Tut3;
struct EarnedStations;

struct TutorialStations {
    GameObject* selling = nullptr;
    GameObject* upgrade = nullptr;
    GameObject* shop = nullptr;
    GameObject* rocket = nullptr;  ///< none on a planet without a rocket yet: that pan is skipped
};

Tut* BuildTutorial(ChunkManager& level, GameCanvas& canvas, PlayerCamera* camera, Stacker* stacker,
                   GameObject* player, const TutorialStations& stations);

/// The worker station's guide (none where the planet has no worker station).
Tut2* BuildWorkerTutorial(ChunkManager& level, GameObject* player, GameObject* workerStation,
                          const EarnedStations& earned);
/// The auto-miner pad's guide.
Tut3* BuildMinerTutorial(ChunkManager& level, GameObject* player, GameObject* minerPad,
                         const EarnedStations& earned);

}  // namespace siphon
