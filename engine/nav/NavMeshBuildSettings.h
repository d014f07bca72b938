#pragma once
// How a navigation mesh is voxelised and which agents it is made for. One
// mesh serves one agent size; the defaults suit the game's workers.
namespace siphon {

struct NavMeshBuildSettings {
    float cellSize = 0.3f;  ///< m, horizontal voxel size; smaller hugs edges closer, builds slower
    float cellHeight =
        0.1f;  ///< m, vertical voxel size; the mesh lies within half of it of the ground
    float agentRadius = 0.5f;     ///< m, the mesh keeps this far from walls and drops
    float agentHeight = 2.0f;     ///< m, clearance an agent needs above the ground
    float agentMaxClimb = 0.4f;   ///< m, the tallest step an agent walks up or down
    float agentMaxSlope = 50.0f;  ///< degrees; planet domes stay walkable up to 45
    int tileSize = 64;  ///< cells along a tile's side; an update rebuilds only changed tiles
    float minRegionArea = 2.0f;     ///< m², smaller islands are dropped
    float mergeRegionArea = 20.0f;  ///< m², regions below this merge into a neighbour
    float maxEdgeLength = 12.0f;    ///< m, longer border edges are split
    float maxEdgeError = 1.3f;  ///< cells, how far a simplified border may stray from the voxels
    float detailSampleDistance = 1.8f;  ///< m between height samples of the surface detail
    float detailSampleMaxError = 0.1f;  ///< m the surface detail may stray from the voxels

    bool operator==(const NavMeshBuildSettings&) const = default;

    /// A copy with every out-of-range field set to its default; each fix is logged.
    NavMeshBuildSettings Sanitized() const;
};

}  // namespace siphon
