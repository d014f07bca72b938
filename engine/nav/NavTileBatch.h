#pragma once
// Builds a set of navigation tiles off the main thread. The game hands over
// the tiles to build and the immutable pieces each one reads; a background
// thread voxelises them (spread over a few threads when there are several),
// and the game takes the finished tiles whole, between two frames, so an
// agent never walks a mesh that is half old and half new.
#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavSourceCache.h"
#include "engine/nav/NavTileBuilder.h"

namespace siphon {

struct NavTileJob {
    NavTileKey key = 0;
    std::shared_ptr<const NavPieceList> pieces;  ///< null: nothing reaches the tile
};

struct NavBuiltTile {
    NavTileKey key = 0;
    NavTileData data;  ///< empty: nothing walkable in this tile
    bool ok = true;    ///< false: Recast failed on it (logged)
};

/// Gathers the triangles of `pieces` that reach into tile `key` and builds it.
/// Bad triangles are counted into `skipped` and left out.
NavBuiltTile BuildNavTileFromPieces(const NavMeshBuildSettings& settings, const NavTileJob& job,
                                    int& skipped);

class NavTileBatch {
  public:
    NavTileBatch() = default;
    ~NavTileBatch();
    NavTileBatch(const NavTileBatch&) = delete;
    NavTileBatch& operator=(const NavTileBatch&) = delete;

    /// Starts building; false if a build is still running.
    bool Start(const NavMeshBuildSettings& settings, std::vector<NavTileJob> jobs);
    bool running() const { return result_.valid(); }
    /// True once the running build has finished (never blocks).
    bool Ready() const;
    /// The finished tiles; waits for the build if it is still running. The
    /// caller owns the tile data. `skipped` receives the bad triangles seen.
    std::vector<NavBuiltTile> Take(int& skipped);

  private:
    struct Output {
        std::vector<NavBuiltTile> tiles;
        int skipped = 0;
    };
    std::future<Output> result_;
};

}  // namespace siphon
