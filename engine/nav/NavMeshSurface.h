#pragma once
// A component that builds a navigation mesh from the solid colliders of its
// scene and hands it to the navigation world. Levels whose ground changes at
// run time call UpdateNavMesh() now and then: only the tiles whose colliders
// changed are rebuilt, and agents re-path on the new mesh.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSourceMesh.h"

namespace siphon {

class GameObject;

class NavMeshSurface : public Behaviour {
  public:
    NavMeshBuildSettings settings;
    std::uint32_t layerMask = 0xffffffffu;  ///< one bit per layer whose colliders are walked on
    Ref<GameObject> collectRoot;  ///< only colliders at or under this object; none: the whole scene

    /// Builds the mesh from scratch. False when part of it could not be built (logged).
    bool BuildNavMesh();
    /// Rebuilds in place from the colliders' current shapes, keeping unchanged tiles.
    bool UpdateNavMesh();

    const NavMeshData& navMeshData() const { return data_; }
    const NavMeshData::UpdateReport& lastReport() const { return report_; }
    int polygonCount() const { return data_.polygonCount(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    /// The world triangles of every collider this surface walks on.
    void CollectSources(NavSourceMesh& out) const;

    NavMeshData data_;
    NavMeshData::UpdateReport report_;
    NavSourceMesh source_;  ///< kept between updates to reuse its memory
};

}  // namespace siphon
