/*
 * Runs Recast's stages in order for one tile and packs the result for Detour. Triangles become a
 * solid heightfield, then a compact one that is eroded by the agent's radius and split into
 * regions, whose contours become polygons with a detail surface. Each stage reads the output of
 * the one before, so a failure logs its step and ends the build, while a tile with nothing to walk
 * on ends it early as a success. Intermediate objects are held by smart pointers, so every early
 * return releases them.
 */
#include "engine/nav/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"

namespace siphon {
namespace {

/// Sends Recast's own complaints to the engine log.
class RecastLog : public rcContext {
  public:
    // The base flag turns Recast's logging on; its timers are not used here.
    RecastLog() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Recast's warnings are about its own clean-ups (dangling hull faces and the like).
        std::string_view text(msg, static_cast<size_t>(len));
        if (category == RC_LOG_ERROR) Log::Warn("Navigation build: {}", text);
        if (category == RC_LOG_WARNING) Log::Debug("Navigation build: {}", text);
    }
};

// Recast objects must be released by Recast's own free functions, so each type gets a deleter for
// unique_ptr.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Set on polygons agents may use. A polygon with no flags at all is rejected by Detour's standard
// query filter.
constexpr unsigned short kWalkFlag = 1;

bool Fail(int tx, int tz, const char* step) {
    Log::Error("Navigation build: tile {},{} failed at {}", tx, tz, step);
    return false;
}

}  // namespace

// Erosion eats inwards from the edge of the voxel field as if it were a wall. A border wider than
// the radius keeps that loss outside the tile, so seams stay walkable. Radius 0.5 with cells of
// 0.2 gives ceil(2.5) + 3 = 6 cells.
int NavTileBorderCells(const NavMeshBuildSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

bool BuildNavTile(const NavMeshBuildSettings& s, const NavTileInput& in, NavTileData& out) {
    // Overwrites the old value without freeing it, so the caller must not pass in data it still
    // owns.
    out = {};
    if (in.triangleCount <= 0) return true;
    RecastLog ctx;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent: clearance and radius up, climb down. With cells 0.2 high, a
    // height of 1.9 needs 10 cells and a climb of 0.5 allows 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Region limits are given as world areas, while Recast counts cells: an area of 2 with cells
    // of 0.25 is 2 / 0.0625 = 32.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    // Detour refuses polygons with more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = NavTileBorderCells(s);
    // The border lies on both sides: 64 cells with a border of 6 voxelise 76 each way. The bounds
    // below widen by the same amount, so they and the grid must change together.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // A spacing finer than about one cell gains nothing from the voxels; 0 turns off height
    // sampling.
    cfg.detailSampleDist =
        s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;

    const float tileWidth = NavTileWidth(s);
    const float border = cfg.borderSize * s.cellSize;
    cfg.bmin[0] = in.tileX * tileWidth - border;
    // One cell of room below the lowest point, and an agent's height above the highest.
    cfg.bmin[1] = in.minY - s.cellHeight;
    cfg.bmin[2] = in.tileZ * tileWidth - border;
    cfg.bmax[0] = (in.tileX + 1) * tileWidth + border;
    cfg.bmax[1] = in.maxY + s.agentHeight;
    cfg.bmax[2] = (in.tileZ + 1) * tileWidth + border;

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return Fail(in.tileX, in.tileZ, "heightfield");
    if (!rcRasterizeTriangles(&ctx, in.vertices, in.vertexCount, in.triangles, in.areas,
                              in.triangleCount, *solid, cfg.walkableClimb))
        return Fail(in.tileX, in.tileZ, "rasterising");

    // Steps the agent may take stay walkable; low ceilings do not. Recast's ledge
    // filter is left out: it also drops slopes steeper than a climb per two cells
    // (34 degrees by default), and domes must stay walkable to 45. Drops are still
    // kept at agentRadius by the erosion below, which treats them as borders.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return Fail(in.tileX, in.tileZ, "compact heightfield");
    // The compact field holds its own copy of the spans, so the solid one can go before the later
    // stages need memory.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return Fail(in.tileX, in.tileZ, "erosion");
    // The region step floods outwards from this field's peaks, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *compact)) return Fail(in.tileX, in.tileZ, "distance field");
    // The border size marks the outer cells as border regions, which yield no polygons; otherwise
    // neighbouring tiles would overlap.
    if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(in.tileX, in.tileZ, "regions");

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(in.tileX, in.tileZ, "contours");
    if (contours->nconts == 0) return true;

    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
        return Fail(in.tileX, in.tileZ, "polygons");
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return Fail(in.tileX, in.tileZ, "surface detail");
    if (mesh->npolys == 0) return true;
    // Detour rejects such a mesh as well, but without telling which limit was hit.
    if (mesh->nverts >= 0xffff)
        return Fail(in.tileX, in.tileZ, "vertex limit (make tiles smaller)");

    for (int i = 0; i < mesh->npolys; ++i) {
        // The flag must be read from the area before the next line renumbers it to 0.
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = in.tileX;
    // Detour's second tile axis runs along world z.
    params.tileY = in.tileZ;
    params.tileLayer = 0;
    // Voxel tops lie up to a cell above the ground; lowering the tile by half a cell
    // centres that error, so agents' feet neither float nor sink by more than half.
    const float drop = 0.5f * cfg.ch;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.bmin[1] -= drop;
    params.bmax[1] -= drop;
    // Detail vertices are stored in world space and have to be moved one by one. The polygon
    // vertices are cell counts from bmin, so lowering bmin already moved them. With cells 0.2 high
    // both drop by 0.1.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= drop;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    // On success Detour allocates the data, and ownership passes to the caller through out.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size))
        return Fail(in.tileX, in.tileZ, "Detour tile data");
    out.polygons = mesh->npolys;
    return true;
}

}  // namespace siphon
