#pragma once
// A component that walks its object over the navigation mesh: it finds a path
// to its destination, follows it at its speed, turns towards where it walks,
// brakes into the end and keeps its feet on the mesh. When the mesh is rebuilt
// under it, it finds its place again and re-paths.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshPath.h"

class dtPathCorridor;

namespace siphon {

class NavMeshData;

class NavMeshAgent : public Behaviour {
  public:
    float speed = 3.5f;             ///< m/s, top speed along the path
    float acceleration = 8.0f;      ///< m/s², for speeding up and for braking into the end
    float angularSpeed = 120.0f;    ///< degrees/s the object turns towards where it walks
    float stoppingDistance = 0.0f;  ///< m short of the destination where the agent stops
    float radius = 0.5f;            ///< m; the mesh is looked for this far around the agent (x2)
    float height = 2.0f;            ///< m; and this far above and below it
    float baseOffset = 0.0f;        ///< m the object's origin stands above the mesh
    bool isStopped = false;         ///< brakes to a halt but keeps the path

    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Finds a path and starts walking it. False when the agent or the target is
    /// off the mesh; an unreachable target gives a partial path and true.
    bool SetDestination(Vec3 target);
    /// Path from the agent to `target` without walking it; false when invalid.
    bool CalculatePath(Vec3 target, NavMeshPath& path);
    /// Puts the agent at the mesh point nearest `position`; the walk re-paths from there.
    bool Warp(Vec3 position);
    void ResetPath();

    /// The point last asked for; a partial path ends short of it.
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    /// Paths are found at once, so none is ever waiting.
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return status_; }
    /// m left along the path; 0 without a path.
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return placed_; }
    /// The rest of the path: the agent's position first, the end last.
    const std::vector<Vec3>& corners() const { return corners_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool Sync();
    bool Place(Vec3 position);
    bool PlanPath();
    void RefreshCorners();
    void WritePose(float dt);
    Vec3 Extents() const;
    Vec3 Ground() const;
    bool Refuse(const char* what);

    std::unique_ptr<dtPathCorridor> corridor_;
    NavMeshData* mesh_ = nullptr;  ///< valid while revision_ matches the world's
    std::uint64_t revision_ = 0;
    bool placed_ = false;
    bool warned_ = false;
    Vec3 position_{0.0f};  ///< on the mesh
    Vec3 seenPose_{
        0.0f};  ///< the transform's position when last looked at, to notice outside moves
    Vec3 destination_{0.0f};
    bool hasPath_ = false;
    bool resume_ = false;  ///< lost the mesh while walking: walk on once it is back
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners_;
    float remaining_ = 0.0f;
    float currentSpeed_ = 0.0f;
    Vec3 velocity_{0.0f};
};

}  // namespace siphon
