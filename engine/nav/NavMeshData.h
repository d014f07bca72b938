#pragma once
// One built navigation mesh: Detour tiles on a fixed world grid and the query
// object paths are found with. Updating rebuilds only the tiles whose source
// triangles changed, so digging one spot does not rebuild a planet.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavSourceMesh.h"
#include "engine/nav/NavTileBatch.h"

namespace siphon {

class NavWorld;

class NavMeshData {
  public:
    struct UpdateReport {
        bool ok = true;        ///< false: something could not be built (logged)
        bool changed = false;  ///< some tile was built or removed
        int tilesBuilt = 0;
        int tilesKept = 0;
        int tilesRemoved = 0;
    };

    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Brings the mesh in line with `source`, keeping tiles whose triangles did not change.
    UpdateReport Update(const NavSourceMesh& source, const NavMeshBuildSettings& settings);
    /// Builds every tile again from `source`.
    UpdateReport Rebuild(const NavSourceMesh& source, const NavMeshBuildSettings& settings);

    /// Takes `settings` for the tiles built next, tile by tile, and tells whether
    /// the tile grid must be set up anew first (new settings, no mesh yet, or
    /// room for fewer than `tilesNeeded` tiles): then every tile is to be built
    /// again and handed to ReplaceTiles with `regrid` set.
    bool PrepareTiles(const NavMeshBuildSettings& settings, int tilesNeeded);
    /// Puts finished tiles in place of those at their keys, all in one go, and
    /// takes ownership of their data. A tile without data removes the old one.
    UpdateReport ReplaceTiles(std::vector<NavBuiltTile>& tiles, bool regrid, int tilesNeeded);

    int polygonCount() const { return polygons_; }
    int tileCount() const;
    /// The settings in use, after sanitising.
    const NavMeshBuildSettings& settings() const { return settings_; }

    /// Nearest polygon within the box of `halfExtents` around `position`; false if none.
    bool FindNearest(Vec3 position, Vec3 halfExtents, dtPolyRef& ref, Vec3& nearest) const;
    /// Polygons from a located start towards `target`. `end` receives the point the
    /// path ends at: the target on the mesh, or the closest reachable point.
    NavMeshPathStatus FindPath(dtPolyRef startRef, Vec3 start, Vec3 target, Vec3 halfExtents,
                               std::vector<dtPolyRef>& polys, Vec3& end) const;
    /// Corners of the string-pulled path through `polys`, start and end included.
    void StraightPath(Vec3 start, Vec3 end, const dtPolyRef* polys, int count,
                      std::vector<Vec3>& corners) const;

    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return filter_; }

  private:
    friend class NavWorld;
    struct Tile {
        std::uint64_t hash = 0;
        dtTileRef ref = 0;  ///< 0: nothing walkable in this tile
        int polygons = 0;
    };
    /// The source triangles that reach into one tile, its border included.
    struct Bin {
        std::vector<int> triangles;  ///< three source indices each
        std::vector<unsigned char> areas;
        float minY = 0.0f;
        float maxY = 0.0f;
        std::uint64_t hash = 0;
        bool core = false;  ///< some triangle reaches past the border into the tile itself
        bool used = false;  ///< reached by this update's triangles at all

        void Reset();
        void Add(const int* tri, const Vec3* v, unsigned char area);
    };

    bool InitMesh(int maxTiles);
    static int Capacity(int tilesNeeded);
    /// Adds built tile data under `key`; false (logged, data freed) when it does not fit.
    bool AddTile(std::int64_t key, NavTileData& data, Tile& tile);
    /// Sorts the source triangles into bins_; returns the tiles that have ground
    /// of their own, or -1 (logged) when there would be too many.
    int BinTriangles(const NavSourceMesh& source);
    /// Builds one tile and adds it to the mesh; false (logged) when it failed.
    bool BuildTile(std::int64_t key, const Bin& bin, const NavSourceMesh& source, Tile& tile);
    void NotifyChanged();

    NavWorld* world_ = nullptr;
    NavMeshBuildSettings requested_;
    NavMeshBuildSettings settings_;
    bool configured_ = false;
    bool gridStale_ = true;  ///< the settings changed since the grid was set up
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    dtQueryFilter filter_;
    std::map<std::int64_t, Tile> tiles_;
    std::map<std::int64_t, Bin> bins_;  ///< kept between updates to reuse their memory
    int maxTiles_ = 0;
    int polygons_ = 0;
    int lastSkipped_ = 0;  ///< bad triangles in the last update, to log each change once
};

}  // namespace siphon
