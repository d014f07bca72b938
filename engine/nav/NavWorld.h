#pragma once
// The navigation service under the scene: the built meshes agents walk on and
// the queries across them. Surfaces add their meshes; agents and NavMesh's
// helpers ask here.
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace siphon {

class NavMeshData;

/// Box half size used to find the mesh under a point when the caller gives none.
inline constexpr Vec3 kNavQueryExtents{1.0f, 2.0f, 1.0f};

/// A point on one of the meshes and the polygon it lies on.
struct NavLocation {
    NavMeshData* mesh = nullptr;
    dtPolyRef ref = 0;
    Vec3 point{0.0f};
    explicit operator bool() const { return ref != 0; }
};

class NavWorld : public EngineService {
  public:
    NavWorld() = default;
    ~NavWorld() override;
    const char* ServiceName() const override { return "NavWorld"; }

    /// The running application's navigation world, added to it on first use.
    static NavWorld& Get();

    void AddMesh(NavMeshData* mesh);
    void RemoveMesh(NavMeshData* mesh);
    const std::vector<NavMeshData*>& meshes() const { return meshes_; }
    /// Moves on whenever a mesh is added, removed or changes shape; agents re-path then.
    std::uint64_t revision() const { return revision_; }
    void MeshChanged() { ++revision_; }

    void AddAgent() { ++agents_; }
    void RemoveAgent() { --agents_; }
    int agentCount() const { return agents_; }
    int polygonCount() const;

    /// Nearest point on any mesh inside the box of `halfExtents` around `position`.
    NavLocation FindNearest(Vec3 position, Vec3 halfExtents) const;
    /// Path from a located start to `target` (looked for within `halfExtents`), with corners.
    void CalculatePath(const NavLocation& start, Vec3 target, Vec3 halfExtents,
                       NavMeshPath& path) const;

  private:
    std::vector<NavMeshData*> meshes_;
    std::uint64_t revision_ = 1;
    int agents_ = 0;
};

}  // namespace siphon
