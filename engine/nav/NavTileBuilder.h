#pragma once
// The Recast pipeline for one tile of a navigation mesh: voxelise the
// triangles that reach into the tile, keep what an agent can stand on, and
// turn it into Detour tile data.
#include "engine/nav/NavMeshBuildSettings.h"

namespace siphon {

struct NavTileInput {
    int tileX = 0;                    ///< tile column along x
    int tileZ = 0;                    ///< tile row along z
    const float* vertices = nullptr;  ///< xyz triples
    int vertexCount = 0;
    const int* triangles = nullptr;        ///< three indices per triangle
    const unsigned char* areas = nullptr;  ///< walkable or not, per triangle
    int triangleCount = 0;
    float minY = 0.0f;  ///< m, lowest point of the tile's triangles
    float maxY = 0.0f;  ///< m, highest point
};

/// Detour tile data, allocated with dtAlloc; free it with dtFree unless a navmesh took it.
struct NavTileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

/// World width of one tile for these settings.
inline float NavTileWidth(const NavMeshBuildSettings& s) {
    return s.tileSize * s.cellSize;
}
/// Cells of border a tile voxelises around itself so neighbouring tiles meet cleanly.
int NavTileBorderCells(const NavMeshBuildSettings& s);

/// Builds one tile. Returns false (with a log line) when Recast fails, true with
/// empty data when nothing in the tile is walkable.
bool BuildNavTile(const NavMeshBuildSettings& s, const NavTileInput& in, NavTileData& out);

}  // namespace siphon
