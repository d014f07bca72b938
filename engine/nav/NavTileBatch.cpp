/*
 * Turns tile jobs into Detour tile data on background threads. Start hands the jobs to one async
 * task, whose workers claim them by index and pass them to BuildNavTileFromPieces, which filters a
 * job's triangles and feeds them to BuildNavTile. The future is the state shared with the caller:
 * it is valid from Start until Take, and that span is what counts as running. Ready polls it, Take
 * empties it, and the destructor drains a batch nobody took.
 */
#include "engine/nav/NavTileBatch.h"

#include <DetourAlloc.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace siphon {
namespace {

// With coordinates below this, a squared triangle normal reaches about 2e26 at most, well inside
// float range.
constexpr float kMaxCoordinate = 1.0e6f;
// A few threads are plenty: one dig changes one to four tiles.
constexpr unsigned kMaxThreads = 4;

bool Usable(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           std::fabs(v.x) < kMaxCoordinate && std::fabs(v.y) < kMaxCoordinate &&
           std::fabs(v.z) < kMaxCoordinate;
}

// Tile data comes from Detour's allocator, so it goes back through dtFree. Clearing the struct
// afterwards leaves no dangling pointer in the list.
void FreeTiles(std::vector<NavBuiltTile>& tiles) {
    for (NavBuiltTile& t : tiles) {
        if (t.data.data) dtFree(t.data.data);
        t.data = {};
    }
}

}  // namespace

// Merges the pieces into one vertex and index list, dropping triangles that are malformed, too far
// away or without area, then runs the Recast build. A tile without pieces or ground of its own
// returns with empty data and ok still true.
NavBuiltTile BuildNavTileFromPieces(const NavMeshBuildSettings& s, const NavTileJob& job,
                                    int& skipped) {
    NavBuiltTile out;
    out.key = job.key;
    const int tx = NavTileKeyX(job.key), tz = NavTileKeyZ(job.key);
    const float w = NavTileWidth(s);
    const float border = NavTileBorderCells(s) * s.cellSize;
    const float x0 = tx * w, x1 = (tx + 1) * w, z0 = tz * w, z1 = (tz + 1) * w;
    const float walkableCos = std::cos(s.agentMaxSlope * kDeg2Rad);
    const float walkableCosSq = walkableCos * walkableCos;

    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    // Reversed limits, so the first vertex kept sets both.
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    bool core = false;  // some triangle reaches past the border into the tile itself
    if (!job.pieces) return out;
    for (const auto& piece : *job.pieces) {
        const NavSourceMesh& m = piece->mesh;
        // The piece's vertices are appended only after its triangles, and only if one was kept.
        // Taking the base first keeps the new indices right, and an unused piece leaves the list
        // as it was.
        const int base = static_cast<int>(vertices.size());
        const int vertexCount = static_cast<int>(m.vertices.size());
        bool used = false;
        for (int t = 0; t < m.triangleCount(); ++t) {
            const int* tri = &m.indices[static_cast<size_t>(t) * 3];
            if (std::any_of(tri, tri + 3, [&](int i) { return i < 0 || i >= vertexCount; })) {
                ++skipped;
                continue;
            }
            const Vec3 v[3] = {m.vertices[tri[0]], m.vertices[tri[1]], m.vertices[tri[2]]};
            if (!Usable(v[0]) || !Usable(v[1]) || !Usable(v[2])) {
                ++skipped;
                continue;
            }
            const float minX = std::min({v[0].x, v[1].x, v[2].x});
            const float maxX = std::max({v[0].x, v[1].x, v[2].x});
            const float minZ = std::min({v[0].z, v[1].z, v[2].z});
            const float maxZ = std::max({v[0].z, v[1].z, v[2].z});
            if (maxX < x0 - border || minX > x1 + border || maxZ < z0 - border ||
                minZ > z1 + border)
                continue;
            const Vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
            const float lengthSq = glm::dot(n, n);
            if (!(lengthSq > 0.0f)) continue;  // no area: nothing to stand on or bump into
            // Compares squares to avoid a root; the sign test is needed because squaring hides a
            // downward normal. At a 45 degree limit the squared cosine is 0.5: normal (3,4,0)
            // passes with 16 > 12.5, while (4,3,0) fails with 9.
            const bool walkable = n.y > 0.0f && n.y * n.y > walkableCosSq * lengthSq;
            core = core || (maxX >= x0 && minX < x1 && maxZ >= z0 && minZ < z1);
            for (int k = 0; k < 3; ++k) {
                triangles.push_back(base + tri[k]);
                minY = std::min(minY, v[k].y);
                maxY = std::max(maxY, v[k].y);
            }
            areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
            used = true;
        }
        if (used) vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
    }
    // Triangles that lie only in the border belong to neighbouring tiles, so the whole pipeline is
    // skipped for them.
    if (!core || areas.empty()) return out;

    NavTileInput in;
    in.tileX = tx;
    in.tileZ = tz;
    in.vertices = &vertices[0].x;
    in.vertexCount = static_cast<int>(vertices.size());
    in.triangles = triangles.data();
    in.areas = areas.data();
    in.triangleCount = static_cast<int>(areas.size());
    in.minY = minY;
    in.maxY = maxY;
    out.ok = BuildNavTile(s, in, out.data);
    return out;
}

NavTileBatch::~NavTileBatch() {
    if (!result_.valid()) return;
    int skipped = 0;
    std::vector<NavBuiltTile> tiles = Take(skipped);
    FreeTiles(tiles);
}

bool NavTileBatch::Start(const NavMeshBuildSettings& settings, std::vector<NavTileJob> jobs) {
    if (result_.valid()) return false;
    // The task owns copies of the settings and the job list, so the caller's may change or go away
    // during the build.
    result_ = std::async(std::launch::async, [settings, jobs = std::move(jobs)]() mutable {
        Output out;
        // Sized up front: each worker writes just the slots it claimed, so no lock is needed and
        // results keep the order of the jobs.
        out.tiles.resize(jobs.size());
        std::atomic<size_t> next{0};
        std::atomic<int> skipped{0};
        auto work = [&]() {
            int mine = 0;
            for (size_t i = next++; i < jobs.size(); i = next++) {
                out.tiles[i] = BuildNavTileFromPieces(settings, jobs[i], mine);
                jobs[i].pieces.reset();  // the game may change the list in place again
            }
            skipped += mine;
        };
        // hardware_concurrency may return 0 when the count is unknown.
        const size_t hw = std::max(1u, std::thread::hardware_concurrency());
        const size_t threadCount = std::min<size_t>({jobs.size(), kMaxThreads, hw});
        std::vector<std::thread> threads;
        // Counts from 1 because this thread works too: 3 jobs on 8 cores give 3 workers, 2 of them
        // new threads.
        for (size_t i = 1; i < threadCount; ++i) threads.emplace_back(work);
        work();
        for (std::thread& t : threads) t.join();
        out.skipped = skipped;
        return out;
    });
    return true;
}

bool NavTileBatch::Ready() const {
    return result_.valid() &&
           result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::vector<NavBuiltTile> NavTileBatch::Take(int& skipped) {
    skipped = 0;
    if (!result_.valid()) return {};
    // get() waits for the task and leaves the future invalid, which is what lets Start accept the
    // next batch.
    Output out = result_.get();
    skipped = out.skipped;
    return std::move(out.tiles);
}

}  // namespace siphon
