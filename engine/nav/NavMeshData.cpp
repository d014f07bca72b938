/*
 * Builds a tiled Detour mesh from source triangles and answers nearest-point and path queries on
 * it. Update sorts the triangles into one bin per tile, hashes each bin and rebuilds the tiles
 * whose hash changed. PrepareTiles and ReplaceTiles are the second way in, for tiles that were
 * built beforehand. tiles_ and polygons_ must mirror what mesh_ holds, so each removeTile goes
 * with an update of both, and AddTile does the counting for new tiles. An update that changed the
 * mesh ends in a single NotifyChanged.
 */
#include "engine/nav/NavMeshData.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavTileBuilder.h"
#include "engine/nav/NavWorld.h"

namespace siphon {
namespace {

// Recast reads the source vertices as packed xyz floats.
static_assert(sizeof(Vec3) == 3 * sizeof(float));

// 32-bit polygon refs: tile bits + polygon bits may use 22, the rest is the salt.
constexpr int kRefBits = 22;
constexpr int kMaxTiles = 4096;
constexpr int kMinTileCapacity = 64;
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 1024;
// Coordinates beyond this are treated as broken input rather than a huge world.
constexpr float kMaxCoordinate = 1.0e6f;

// Packs both coordinates into one key, tx in the high half. The casts through uint32 stop a
// negative tz from spreading its sign bits over tx: (1, -1) becomes 0x00000001FFFFFFFF, and KeyX
// and KeyZ give 1 and -1 back.
std::int64_t TileKey(int tx, int tz) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(tx))
                                         << 32 |
                                     static_cast<std::uint32_t>(tz));
}
int KeyX(std::int64_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(key) >> 32);
}
int KeyZ(std::int64_t key) {
    return static_cast<std::int32_t>(key & 0xffffffff);
}

// Rounds up: 64 gives 6, 65 gives 7, and 1 gives 0.
int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// FindNearest applies the same test to query points, so NaN and huge coordinates do not reach
// Detour from there either.
bool Usable(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           std::fabs(v.x) < kMaxCoordinate && std::fabs(v.y) < kMaxCoordinate &&
           std::fabs(v.z) < kMaxCoordinate;
}

// The result depends on the order of the words, so the same triangles in another order hash
// differently and cost a rebuild.
std::uint64_t Mix(std::uint64_t h, std::uint32_t word) {
    h ^= word;
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// Compares floats by their bits, so 0.0 and -0.0 count as different; that costs at most a needless
// rebuild.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

void NavMeshData::Bin::Reset() {
    // Clearing the vectors instead of making a new bin lets the next update reuse their memory.
    triangles.clear();
    areas.clear();
    // Starting from the opposite extremes makes the first vertex set both bounds.
    minY = std::numeric_limits<float>::max();
    maxY = std::numeric_limits<float>::lowest();
    hash = 0xcbf29ce484222325ull;
    core = false;
    used = false;
}

void NavMeshData::Bin::Add(const int* tri, const Vec3* v, unsigned char area) {
    triangles.insert(triangles.end(), tri, tri + 3);
    areas.push_back(area);
    for (int k = 0; k < 3; ++k) {
        minY = std::min(minY, v[k].y);
        maxY = std::max(maxY, v[k].y);
        // Coordinates are hashed, not indices: a source that numbers its vertices differently but
        // has the same triangles in the same order leaves the tile unchanged.
        hash = Mix(Mix(Mix(hash, Bits(v[k].x)), Bits(v[k].y)), Bits(v[k].z));
    }
    hash = Mix(hash, area);
    used = true;
}

// Detour objects come from Detour's own allocator, so the pointers carry its free functions as
// deleters.
NavMeshData::NavMeshData() : mesh_(nullptr, dtFreeNavMesh), query_(nullptr, dtFreeNavMeshQuery) {}

NavMeshData::~NavMeshData() {
    if (world_) world_->RemoveMesh(this);
}

// Entries without a ref are tiles that came out empty or failed; they stay in tiles_ for their
// hash and are not counted.
int NavMeshData::tileCount() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(),
                                          [](const auto& t) { return t.second.ref != 0; }));
}

bool NavMeshData::InitMesh(int maxTiles) {
    tiles_.clear();
    polygons_ = 0;
    maxTiles_ = 0;
    // The query points into the mesh, so it is released first.
    query_.reset();
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    // The zeroed origin matters: BinTriangles finds tile numbers by dividing plain world
    // coordinates by the tile width, which matches Detour's grid only when that grid starts at 0.
    dtNavMeshParams params{};
    params.tileWidth = NavTileWidth(settings_);
    params.tileHeight = params.tileWidth;
    params.maxTiles = maxTiles;
    // Tiles and polygons share the 22 bits: 64 tiles take 6 and leave 16, or 65536 polygons per
    // tile, while 4096 tiles take 12 and leave 1024.
    params.maxPolys = 1 << (kRefBits - Log2(maxTiles));
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_.get(), kMaxSearchNodes))) {
        Log::Error("Navigation build: could not set up a mesh for {} tiles", maxTiles);
        // With both pointers empty the queries return failure instead of touching a half-made
        // mesh.
        query_.reset();
        mesh_.reset();
        return false;
    }
    maxTiles_ = maxTiles;
    return true;
}

void NavMeshData::NotifyChanged() {
    if (world_) world_->MeshChanged();
}

// Since the hashes are zeroed before Update runs, a refused source also means that the next
// accepted Update builds every tile again.
NavMeshData::UpdateReport NavMeshData::Rebuild(const NavSourceMesh& source,
                                               const NavMeshBuildSettings& settings) {
    // Forgetting what the tiles were built from rebuilds them all; a refused
    // source still leaves the old mesh in place.
    for (auto& [key, tile] : tiles_) tile.hash = 0;
    return Update(source, settings);
}

// Sorts each triangle into all tiles it can affect and returns the number of tiles with ground of
// their own, or -1 when the area is too large. It reads settings_, so those must be up to date
// before the call.
int NavMeshData::BinTriangles(const NavSourceMesh& source) {
    const NavMeshBuildSettings& s = settings_;
    const float tileWidth = NavTileWidth(s);
    const float border = NavTileBorderCells(s) * s.cellSize;
    const float walkableCos = std::cos(s.agentMaxSlope * kDeg2Rad);
    const float walkableCosSq = walkableCos * walkableCos;
    const int vertexCount = static_cast<int>(source.vertices.size());

    for (auto& [key, bin] : bins_) bin.Reset();
    // Neighbouring triangles mostly land in the same tile: remember the last one.
    Bin* last = nullptr;
    std::int64_t lastKey = 0;
    int skipped = 0;
    bool tooLarge = false;
    for (int t = 0; t < source.triangleCount() && !tooLarge; ++t) {
        const int* tri = &source.indices[static_cast<size_t>(t) * 3];
        if (std::any_of(tri, tri + 3, [&](int i) { return i < 0 || i >= vertexCount; })) {
            ++skipped;
            continue;
        }
        Vec3 v[3] = {source.vertices[tri[0]], source.vertices[tri[1]], source.vertices[tri[2]]};
        if (!Usable(v[0]) || !Usable(v[1]) || !Usable(v[2])) {
            ++skipped;
            continue;
        }
        Vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
        float lengthSq = glm::dot(n, n);
        // The negated test also drops NaN.
        if (!(lengthSq > 0.0f)) continue;  // no area: nothing to stand on or bump into
        // Compares squared cosines to spare a square root; squaring loses the sign, so n.y > 0 is
        // needed to keep ceilings out. At a 50 degree limit the bound is about 0.413: a 45 degree
        // slope gives 0.5 and passes, a 60 degree one gives 0.25 and fails.
        bool walkable = n.y > 0.0f && n.y * n.y > walkableCosSq * lengthSq;

        float minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
        float minZ = std::min({v[0].z, v[1].z, v[2].z}), maxZ = std::max({v[0].z, v[1].z, v[2].z});
        // floor, not a plain cast, because a cast would put -0.5 into tile 0 instead of tile -1.
        const int tx0 = static_cast<int>(std::floor((minX - border) / tileWidth));
        const int tx1 = static_cast<int>(std::floor((maxX + border) / tileWidth));
        const int tz0 = static_cast<int>(std::floor((minZ - border) / tileWidth));
        const int tz1 = static_cast<int>(std::floor((maxZ + border) / tileWidth));
        // Checked before any bin is made, so that one giant triangle cannot fill memory; long long
        // keeps the product from overflowing. A span of 64 by 64 tiles just passes, 65 by 65 does
        // not.
        if (static_cast<long long>(tx1 - tx0 + 1) * (tz1 - tz0 + 1) > kMaxTiles) {
            tooLarge = true;
            break;
        }
        // The same range without the border. With tiles 20 m wide and a 1 m border, a triangle
        // from x 20.5 to 25 goes into tiles 0 and 1, but only tile 1 has it as core; tile 0 just
        // needs to know its surroundings.
        const int cx0 = static_cast<int>(std::floor(minX / tileWidth));
        const int cx1 = static_cast<int>(std::floor(maxX / tileWidth));
        const int cz0 = static_cast<int>(std::floor(minZ / tileWidth));
        const int cz1 = static_cast<int>(std::floor(maxZ / tileWidth));
        for (int tz = tz0; tz <= tz1; ++tz) {
            for (int tx = tx0; tx <= tx1; ++tx) {
                std::int64_t key = TileKey(tx, tz);
                if (!last || key != lastKey) {
                    auto [it, added] = bins_.try_emplace(key);
                    if (added) it->second.Reset();
                    // The pointer is kept across later insertions, so the map must not move its
                    // entries when it grows.
                    last = &it->second;
                }
                Bin& bin = *last;
                lastKey = key;
                // Triangles too steep to walk on are kept as well, because they still block the
                // way as walls.
                bin.Add(tri, v, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
                bin.core = bin.core || (tx >= cx0 && tx <= cx1 && tz >= cz0 && tz <= cz1);
            }
        }
        tooLarge = bins_.size() > static_cast<size_t>(kMaxTiles);
    }
    // Bins are reset, not removed, at the start of a call, so those that received nothing this
    // time are dropped here.
    std::erase_if(bins_, [](const auto& entry) { return !entry.second.used; });

    // Logged when the count changes, so that repeated updates of the same bad source do not repeat
    // the warning.
    if (skipped != lastSkipped_) {
        if (skipped > 0)
            Log::Warn("Navigation build: skipped {} triangles with bad indices or coordinates",
                      skipped);
        lastSkipped_ = skipped;
    }
    if (tooLarge) {
        Log::Error(
            "Navigation build: the walkable area needs more than {} tiles of {} m; "
            "keeping the previous mesh (raise cellSize or tileSize)",
            kMaxTiles, tileWidth);
        return -1;
    }
    // A tile that only a neighbour's triangles reach into has nothing of its own to walk on.
    return static_cast<int>(std::count_if(bins_.begin(), bins_.end(),
                                          [](const auto& entry) { return entry.second.core; }));
}

// Returns true without setting tile.ref when the triangles yield no mesh data: an empty tile is a
// valid result, not a failure.
bool NavMeshData::BuildTile(std::int64_t key, const Bin& bin, const NavSourceMesh& source,
                            Tile& tile) {
    NavTileInput in;
    in.tileX = KeyX(key);
    in.tileZ = KeyZ(key);
    // The vertex array cannot be empty here, since a bin holds only triangles whose indices were
    // checked against it. The input borrows these arrays, so source and bin must stay alive during
    // the build.
    in.vertices = &source.vertices[0].x;
    in.vertexCount = static_cast<int>(source.vertices.size());
    in.triangles = bin.triangles.data();
    in.areas = bin.areas.data();
    in.triangleCount = static_cast<int>(bin.areas.size());
    in.minY = bin.minY;
    in.maxY = bin.maxY;
    NavTileData data;
    if (!BuildNavTile(settings_, in, data)) return false;
    if (!data.data) return true;
    return AddTile(key, data, tile);
}

// Takes over data.data on every path: Detour owns it after a successful add, otherwise it is freed
// here. Clearing data afterwards keeps the caller from freeing it a second time.
bool NavMeshData::AddTile(std::int64_t key, NavTileData& data, Tile& tile) {
    // Must stay the same formula as maxPolys in InitMesh, or polygon numbers would not fit their
    // share of the ref.
    const int polygonLimit = 1 << (kRefBits - Log2(maxTiles_));
    if (data.polygons > polygonLimit) {
        Log::Error("Navigation build: tile {},{} has {} polygons, more than {}; left out",
                   KeyX(key), KeyZ(key), data.polygons, polygonLimit);
        dtFree(data.data);
        data = {};
        return false;
    }
    // Detour refuses a tile whose place in the grid is taken, so callers remove the old one first.
    if (dtStatusFailed(mesh_->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, &tile.ref))) {
        Log::Error("Navigation build: Detour refused tile {},{}", KeyX(key), KeyZ(key));
        dtFree(data.data);
        data = {};
        tile.ref = 0;
        return false;
    }
    tile.polygons = data.polygons;
    polygons_ += data.polygons;
    data = {};
    return true;
}

int NavMeshData::Capacity(int tilesNeeded) {
    // Doubles until there is room for twice the tiles needed: 40 tiles get 128, 100 get 256.
    // Starting from 64, doubling lands exactly on the limit of 4096.
    int capacity = kMinTileCapacity;
    while (capacity < tilesNeeded * 2 && capacity < kMaxTiles) capacity *= 2;
    return capacity;
}

bool NavMeshData::PrepareTiles(const NavMeshBuildSettings& settings, int tilesNeeded) {
    // Compares with the settings as requested, not as sanitized; otherwise a bad value would look
    // like a change on each call and be logged again.
    if (!configured_ || !(settings == requested_)) {
        requested_ = settings;
        settings_ = settings.Sanitized();
        configured_ = true;
        gridStale_ = true;
    }
    // gridStale_ stays set until ReplaceTiles has made the new grid, so asking again in the
    // meantime gives the same answer.
    return gridStale_ || !mesh_ || tilesNeeded > maxTiles_;
}

// Takes ownership of the tile data in the list and leaves the list empty. With regrid set all old
// tiles go, so afterwards the mesh holds nothing but the tiles passed in.
NavMeshData::UpdateReport NavMeshData::ReplaceTiles(std::vector<NavBuiltTile>& tiles, bool regrid,
                                                    int tilesNeeded) {
    UpdateReport report;
    // The early returns need this because the blocks in the list have not yet been handed to
    // AddTile.
    auto drop = [&tiles]() {
        for (NavBuiltTile& t : tiles)
            if (t.data.data) dtFree(t.data.data);
        tiles.clear();
    };
    if (tilesNeeded > kMaxTiles) {
        Log::Error(
            "Navigation build: the walkable area needs more than {} tiles of {} m; "
            "keeping the previous mesh (raise cellSize or tileSize)",
            kMaxTiles, NavTileWidth(settings_));
        drop();
        report.ok = false;
        return report;
    }
    if (regrid || !mesh_) {
        const bool had = polygons_ > 0;
        // Losing a mesh that had polygons is a change in itself, even if no new tile follows or
        // the setup fails.
        report.changed = had;
        if (!InitMesh(Capacity(tilesNeeded))) {
            drop();
            report.ok = false;
            if (had) NotifyChanged();
            return report;
        }
        gridStale_ = false;
    }
    for (NavBuiltTile& built : tiles) {
        if (!built.ok) report.ok = false;
        auto it = tiles_.find(built.key);
        const bool had = it != tiles_.end() && it->second.ref;
        if (it != tiles_.end()) {
            // The old tile leaves before the new one is looked at, so a tile that arrives empty or
            // failed still clears its place.
            if (it->second.ref) mesh_->removeTile(it->second.ref, nullptr, nullptr);
            polygons_ -= it->second.polygons;
            tiles_.erase(it);
        }
        report.changed = report.changed || had;
        if (!built.data.data) {
            if (had) ++report.tilesRemoved;
            continue;
        }
        ++report.tilesBuilt;
        Tile tile;
        if (AddTile(built.key, built.data, tile)) {
            tiles_[built.key] = tile;
            report.changed = true;
        } else {
            report.ok = false;
        }
    }
    // Nothing to free here: AddTile has taken each block and cleared its pointer.
    tiles.clear();
    if (report.changed) NotifyChanged();
    return report;
}

// Bins the source, sets up a new grid if necessary, removes tiles that lost their ground and then
// rebuilds those whose hash differs. A source that is too large is refused before the mesh is
// touched.
NavMeshData::UpdateReport NavMeshData::Update(const NavSourceMesh& source,
                                              const NavMeshBuildSettings& settings) {
    UpdateReport report;
    bool reinit = !mesh_;
    if (!configured_ || !(settings == requested_)) {
        requested_ = settings;
        settings_ = settings.Sanitized();
        configured_ = true;
        reinit = true;  // the tile grid depends on the cell size
    }
    const int needed = BinTriangles(source);
    if (needed < 0) {
        report.ok = false;
        return report;
    }

    // A grid too small for the tiles needed is set up again, with room to grow.
    if (reinit || needed > maxTiles_) {
        bool had = polygons_ > 0;
        int capacity = kMinTileCapacity;
        while (capacity < needed * 2 && capacity < kMaxTiles) capacity *= 2;
        report.changed = had;
        if (!InitMesh(capacity)) {
            report.ok = false;
            if (had) NotifyChanged();
            return report;
        }
    }

    // Removal comes before building so that slots become free: in a grid of 64, moving from 60
    // tiles to 60 different ones would otherwise need 120.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        auto bin = bins_.find(it->first);
        if (bin != bins_.end() && bin->second.core) {
            ++it;
            continue;
        }
        if (it->second.ref) {
            mesh_->removeTile(it->second.ref, nullptr, nullptr);
            ++report.tilesRemoved;
            report.changed = true;
        }
        polygons_ -= it->second.polygons;
        it = tiles_.erase(it);
    }

    for (const auto& [key, bin] : bins_) {
        if (!bin.core) continue;
        Tile& tile = tiles_[key];
        // A match also covers tiles that came out empty or failed last time, so they count as
        // kept.
        if (tile.hash == bin.hash) {
            ++report.tilesKept;
            continue;
        }
        // The old tile goes even if the new one fails: stale ground would mislead agents.
        if (tile.ref) {
            mesh_->removeTile(tile.ref, nullptr, nullptr);
            report.changed = true;
        }
        polygons_ -= tile.polygons;
        tile = Tile{};
        // A failed tile is not retried until its triangles change: it would fail the same way.
        tile.hash = bin.hash;
        ++report.tilesBuilt;
        if (!BuildTile(key, bin, source, tile)) report.ok = false;
        // A tile that was empty before and is empty again does not count as a change.
        if (tile.ref) report.changed = true;
    }
    if (report.changed) NotifyChanged();
    return report;
}

bool NavMeshData::FindNearest(Vec3 position, Vec3 halfExtents, dtPolyRef& ref,
                              Vec3& nearest) const {
    ref = 0;
    if (!query_ || polygons_ == 0 || !Usable(position)) return false;
    float point[3];
    // Detour reports success even when the box holds no polygon, so the ref has to be tested as
    // well. On failure nearest is left as it was.
    if (dtStatusFailed(
            query_->findNearestPoly(&position.x, &halfExtents.x, &filter_, &ref, point)) ||
        ref == 0) {
        ref = 0;
        return false;
    }
    nearest = Vec3(point[0], point[1], point[2]);
    return true;
}

// startRef must belong to this mesh. A target with no mesh inside halfExtents makes the path
// invalid; one that is on the mesh but cannot be reached makes it partial.
NavMeshPathStatus NavMeshData::FindPath(dtPolyRef startRef, Vec3 start, Vec3 target,
                                        Vec3 halfExtents, std::vector<dtPolyRef>& polys,
                                        Vec3& end) const {
    polys.clear();
    dtPolyRef endRef = 0;
    Vec3 endOnMesh;
    if (!query_ || !startRef || !FindNearest(target, halfExtents, endRef, endOnMesh))
        return NavMeshPathStatus::Invalid;
    // Sized for the longest path allowed and cut to the real count after the search.
    polys.resize(kMaxPathPolys);
    int count = 0;
    dtStatus status = query_->findPath(startRef, endRef, &start.x, &endOnMesh.x, &filter_,
                                       polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        polys.clear();
        return NavMeshPathStatus::Invalid;
    }
    polys.resize(static_cast<size_t>(count));
    // Detour reports an unreachable target as success with a partial result: the
    // path stops at the polygon nearest the target, not at the target's own.
    bool complete = polys.back() == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    // For a partial path this is replaced by the point of the last polygon closest to the target,
    // so the end lies on ground the path reaches.
    end = endOnMesh;
    if (!complete) {
        float closest[3];
        if (dtStatusSucceed(
                query_->closestPointOnPoly(polys.back(), &endOnMesh.x, closest, nullptr)))
            end = Vec3(closest[0], closest[1], closest[2]);
    }
    return complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
}

// Pulls the polygon path tight into the corner points to walk through. On failure corners stays
// empty, and the agent's RefreshCorners then falls back to the direct distance.
void NavMeshData::StraightPath(Vec3 start, Vec3 end, const dtPolyRef* polys, int count,
                               std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_ || count <= 0) return;
    // Each portal adds at most one corner, plus the start and the end.
    const int maxCorners = count + 2;
    std::vector<float> points(static_cast<size_t>(maxCorners) * 3);
    int found = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, points.data(),
                                                nullptr, nullptr, &found, maxCorners)))
        return;
    corners.reserve(static_cast<size_t>(found));
    for (int i = 0; i < found; ++i)
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
}

}  // namespace siphon
