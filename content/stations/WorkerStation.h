#pragma once
// The worker station of a planet scene and the two workers it hires: the hut
// with its trigger volume and its popup of two rows, each worker with its
// home beside the hut, its agent, body, stack and fall-through watch, and the
// level's navigation mesh the workers walk, rebuilt as the soil is dug.
#include <array>

#include "engine/core/Math.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class NavMeshSurface;
class Worker;
class WorkerController;
struct PlanetData;

struct WorkerStationParts {
    WorkerController* station = nullptr;
    std::array<Worker*, 2> workers{};
    NavMeshSurface* navigation = nullptr;
};

/// Builds the station at `at` (on the floor) in the active scene; the workers
/// unload at `unloadAt`, inside the selling station's zone. Links the level
/// state's `workerController`. The popup goes onto `canvas` when there is one.
WorkerStationParts BuildWorkerStation(ChunkManager& level, GameCanvas* canvas,
                                      const PlanetData* planet, Vec3 at, Vec3 unloadAt);

}  // namespace siphon
