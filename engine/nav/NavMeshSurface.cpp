/*
 * Takes a navigation mesh through three stages: colliders are read into the cache, the dirty tiles
 * are built in a batch, and the finished tiles go into the mesh. UpdateNavMesh() begins a round
 * and Update() carries it on frame by frame, while WaitForUpdate() blocks for the running batch.
 * One batch runs at a time, so the batch fields describe that one, and dirty_ gathers tiles for
 * the next.
 */
#include "engine/nav/NavMeshSurface.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

namespace siphon {

NavMeshSurface::NavMeshSurface() = default;

// The batch waits for its threads before the mesh it would fill goes away.
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::OnEnable() {
    NavWorld::Get().AddMesh(&data_);
}

void NavMeshSurface::OnDisable() {
    NavWorld::Get().RemoveMesh(&data_);
}

void NavMeshSurface::Update() {
    // A finished batch goes in first, so that a read held up behind it can go on in the same
    // frame.
    if (batch_.Ready()) Finish();
    if (!reading_ || batch_.running()) return;
    Refresh(kReadBudget);
    reading_ = !cache_.complete();
    if (!reading_) StartBatch();
}

bool NavMeshSurface::BuildNavMesh() {
    WaitForUpdate();
    cache_.Clear();
    dirty_.clear();
    reading_ = false;
    Refresh(0);
    // Every tile again, even those that look unchanged.
    for (NavTileKey key : cache_.Tiles()) dirty_.insert(key);
    // Makes StartBatch() start even with no dirty tile, so a scene without ground still reaches
    // ReplaceTiles() with a new grid.
    batchRegrid_ = true;
    batchAsked_ = std::chrono::steady_clock::now();
    if (StartBatch()) WaitForUpdate();
    return report_.ok;
}

bool NavMeshSurface::UpdateNavMesh() {
    if (reading_) return report_.ok;  // the frames go on reading
    // A running batch keeps its own start time, which Finish() measures against.
    if (!batch_.running()) batchAsked_ = std::chrono::steady_clock::now();
    Refresh(kReadBudget);
    reading_ = !cache_.complete();
    if (!reading_ && !batch_.running()) StartBatch();
    return report_.ok;
}

void NavMeshSurface::WaitForUpdate() {
    if (reading_ && !batch_.running()) {
        Refresh(0);
        reading_ = false;
        StartBatch();
    }
    if (batch_.running()) Finish();
}

void NavMeshSurface::Refresh(int budget) {
    const Scene* scene = gameObject()->scene();
    std::vector<Transform*> roots;
    if (GameObject* root = collectRoot.Get())
        roots.push_back(&root->transform());
    else if (scene)
        roots = scene->rootTransforms();
    NavSourceCache::Filter filter{layerMask, includeInactive, scene};
    // The grid follows the settings as the mesh will use them (sanitised once per change).
    data_.PrepareTiles(settings, 0);
    const NavMeshBuildSettings& s = data_.settings();
    NavTileGrid grid{NavTileWidth(s), NavTileBorderCells(s) * s.cellSize};
    cache_.Refresh(roots, filter, grid, dirty_, budget);
}

bool NavMeshSurface::StartBatch() {
    const std::vector<NavTileKey> all = cache_.Tiles();
    const int needed = static_cast<int>(all.size());
    // Asked again now that the tile count is known; a new grid needs all cached tiles built,
    // changed or not.
    if (data_.PrepareTiles(settings, needed)) {
        batchRegrid_ = true;
        for (NavTileKey key : all) dirty_.insert(key);
    }
    if (dirty_.empty() && !batchRegrid_) return false;
    std::vector<NavTileJob> jobs;
    jobs.reserve(dirty_.size());
    for (NavTileKey key : dirty_) {
        NavTileJob& job = jobs.emplace_back();
        job.key = key;
        // Null when no piece reaches the tile any more; it still gets a job, so that the old tile
        // can go.
        job.pieces = cache_.PiecesAt(key);
    }
    dirty_.clear();
    batchTilesNeeded_ = needed;
    return batch_.Start(data_.settings(), std::move(jobs));
}

void NavMeshSurface::Finish() {
    int skipped = 0;
    std::vector<NavBuiltTile> tiles = batch_.Take(skipped);
    report_ = data_.ReplaceTiles(tiles, batchRegrid_, batchTilesNeeded_);
    batchRegrid_ = false;
    lastReadyMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - batchAsked_)
            .count();
    // Warns when the count changes: skipping 3, 3, 0, 3 triangles in four builds logs twice.
    if (skipped != lastSkipped_) {
        if (skipped > 0)
            Log::Warn("Navigation build: skipped {} triangles with bad indices or coordinates",
                      skipped);
        lastSkipped_ = skipped;
    }
}

}  // namespace siphon
