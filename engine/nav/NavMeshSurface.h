#pragma once
// A component that builds a navigation mesh from the solid colliders of its
// scene and hands it to the navigation world. Levels whose ground changes at
// run time call UpdateNavMesh() now and then: only the colliders that moved or
// changed are read again, only the tiles they reach are rebuilt, and that on
// a background thread. The finished tiles replace the old ones whole between
// two frames; agents keep walking the old mesh meanwhile and re-path after.
#include <chrono>
#include <cstdint>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSourceCache.h"
#include "engine/nav/NavTileBatch.h"

namespace siphon {

class GameObject;

class NavMeshSurface : public Behaviour {
  public:
    /// Colliders read again per frame at most: a level's first read of ten
    /// thousand soil markers is spread over a few frames.
    static constexpr int kReadBudget = 800;

    NavMeshBuildSettings settings;
    std::uint32_t layerMask = 0xffffffffu;  ///< one bit per layer whose colliders are walked on
    Ref<GameObject> collectRoot;  ///< only colliders at or under this object; none: the whole scene
    /// Colliders on hidden objects count too (a sleeping chunk's soil is still ground).
    bool includeInactive = false;

    NavMeshSurface();
    ~NavMeshSurface() override;

    /// Builds the mesh from scratch and waits for it. False when part of it could not be built
    /// (logged).
    bool BuildNavMesh();
    /// Reads what changed and starts rebuilding the tiles it reaches in the
    /// background; the new tiles come in at a later frame. While a rebuild
    /// runs, further changes wait for the next call. False when the last
    /// finished rebuild could not build everything (logged).
    bool UpdateNavMesh();
    /// Waits for a running rebuild and puts its tiles in place now.
    void WaitForUpdate();
    /// A rebuild is being read or built in the background.
    bool updatePending() const { return reading_ || batch_.running(); }

    const NavMeshData& navMeshData() const { return data_; }
    /// What the last finished build or rebuild did.
    const NavMeshData::UpdateReport& lastReport() const { return report_; }
    int polygonCount() const { return data_.polygonCount(); }
    /// Tiles waiting for a rebuild (changed while one was running).
    int dirtyTileCount() const { return static_cast<int>(dirty_.size()); }
    /// ms from the UpdateNavMesh() that started the last finished rebuild until its tiles were in
    /// use.
    double lastReadyMs() const { return lastReadyMs_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Refresh(int budget);
    /// Starts a background build of the dirty tiles; true when one started.
    bool StartBatch();
    void Finish();

    NavMeshData data_;
    NavMeshData::UpdateReport report_;
    NavSourceCache cache_;
    NavTileBatch batch_;
    std::unordered_set<NavTileKey> dirty_;
    bool batchRegrid_ = false;
    bool reading_ = false;  ///< the colliders are still being read, a budget a frame
    int batchTilesNeeded_ = 0;
    std::chrono::steady_clock::time_point batchAsked_;
    double lastReadyMs_ = 0.0;
    int lastSkipped_ = 0;
};

}  // namespace siphon
