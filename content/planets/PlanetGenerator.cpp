/*
 * Builds a planet in memory from one PlanetParams, with GeneratePlanet as the entry point and
 * DomeShape as the one height function behind the meshes and spots. The cap radius, height factor,
 * clearings and map frame are settled first, since the later steps share them. PaintMaps has to
 * run before PlaceSpots, which looks up soil and sections in the finished maps; the chunk, ground
 * and rim builders do not read the maps. Digging is a scale of y towards the origin, so a fully
 * dug height is the undug one times height.y. Random draws start from params.seed and grids are
 * walked in a fixed order, so vertex order and spots are repeatable.
 */
#include "content/planets/PlanetGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "content/planets/PlanetNoise.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

// Pure section colours: red is section 0, green 1 and blue 2, the order in which SectionAt decodes
// them.
constexpr Vec3 kRed{1.0f, 0.0f, 0.0f};
constexpr Vec3 kGreen{0.0f, 1.0f, 0.0f};
constexpr Vec3 kBlue{0.0f, 0.0f, 1.0f};

// Eases from 0 at a to 1 at b, flat at both ends. a and b must differ, as their difference is the
// divisor.
float SmoothStep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct Clearing {
    Vec2 centre;
    float radius;
};

// The undug surface: a sphere cap with rolling hills, lifted in clearings so
// that their bare floor sits level with the soil around them.
class DomeShape {
  public:
    // Holds the parameters by reference, so they must outlive the dome; the clearings are its own
    // copy.
    DomeShape(const PlanetParams& p, std::vector<Clearing> clearings)
        : p_(p), relief_(p.seed * 7u + 3u), clearings_(std::move(clearings)) {}

    // The strongest clearing counts, not the sum, so overlapping ones stay at 1 or below. With
    // radius 3 and clearingFalloff 2 the value is 1 up to 3 m, 0.5 at 4 m and 0 from 5 m on.
    float Bump(float x, float z) const {
        float bump = 0.0f;
        for (const Clearing& c : clearings_) {
            float d = glm::length(Vec2(x, z) - c.centre);
            bump = std::max(bump, 1.0f - SmoothStep(c.radius, c.radius + p_.clearingFalloff, d));
        }
        return bump;
    }
    // Without the clearings: the soil's top where soil is full.
    float NaturalY(float x, float z) const {
        // Beyond the sphere's radius the root would be NaN; holding its argument at 0 leaves just
        // the relief.
        float sphere = std::sqrt(std::max(0.0f, p_.radius * p_.radius - x * x - z * z));
        return sphere + p_.reliefAmplitude *
                            relief_.Fbm(x / p_.reliefWavelength, z / p_.reliefWavelength, 2);
    }
    // Divides by the factor that digging multiplies by, so a fully dug clearing comes back to
    // NaturalY. With radius 50 and soilDepth 2, a natural 48 becomes 48 / 0.96 = 50, and 50 * 0.96
    // is 48 again. soilDepth must stay below radius.
    float BaseY(float x, float z) const {
        return NaturalY(x, z) / (1.0f - Bump(x, z) * p_.soilDepth / p_.radius);
    }
    Vec3 Base(float x, float z) const { return Vec3(x, BaseY(x, z), z); }
    // Central differences give the two slopes, and a surface y = f(x, z) has the normal (-df/dx,
    // 1, -df/dz). Sampling BaseY includes the flanks of the clearings.
    Vec3 Normal(float x, float z, float e) const {
        float dx = (BaseY(x + e, z) - BaseY(x - e, z)) / (2.0f * e);
        float dz = (BaseY(x, z + e) - BaseY(x, z - e)) / (2.0f * e);
        return glm::normalize(Vec3(-dx, 1.0f, -dz));
    }

  private:
    const PlanetParams& p_;
    PlanetNoise relief_;
    std::vector<Clearing> clearings_;
};

// Map pixels cover a square a little wider than the cap.
struct MapFrame {
    float half;  ///< m from the centre to the map's edge
    int size;    ///< pixels per side
    float PixelSize() const { return 2.0f * half / size; }
    float PixelCentre(int p) const { return -half + (p + 0.5f) * PixelSize(); }
    Vec2 Uv(float x, float z) const {
        return Vec2((x + half) / (2 * half), (z + half) / (2 * half));
    }
    // Inverse of PixelCentre; coordinates off the map land on its border pixel. With half 10 and
    // size 100, -9.9 gives 0.1 / 0.2 = 0.5, so pixel 0.
    int Pixel(float coordinate) const {
        return std::clamp(static_cast<int>((coordinate + half) / PixelSize()), 0, size - 1);
    }
};

// Sorts its own copy, so the caller's order survives. Ten values and q = 0.75 give index 7, with
// seven values before it; q = 1 is held to the last one.
float Quantile(std::vector<float> values, float q) {
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    std::size_t k = std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()));
    return values[k];
}

// One seam: a winding band of full, rich soil.
std::vector<Vec2> SeamPath(PlanetRng& rng, float capRadius) {
    std::vector<Vec2> path;
    // The square root spreads starting points evenly over the disc's area; without it they would
    // crowd at the centre.
    float a = rng.Range(0.0f, 6.2831853f), r = capRadius * std::sqrt(rng.Uniform()) * 0.7f;
    Vec2 p(r * std::cos(a), r * std::sin(a));
    float heading = rng.Range(0.0f, 6.2831853f);
    float length = capRadius * rng.Range(0.5f, 1.0f);
    path.push_back(p);
    // Walks in 1 m steps, each turning by up to 0.3 radians, and ends early near the cap's edge.
    // The path can therefore hold just its starting point, which PaintMaps skips.
    for (float walked = 0.0f; walked < length; walked += 1.0f) {
        heading += rng.Range(-0.3f, 0.3f);
        p += Vec2(std::cos(heading), std::sin(heading));
        if (glm::length(p) > capRadius * 0.95f) break;
        path.push_back(p);
    }
    return path;
}

// Projects p onto the line and clamps to the ends, so points beyond an end measure to that end. A
// segment of zero length measures to a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

void PaintMaps(GeneratedPlanet& out, const MapFrame& frame, const DomeShape& dome) {
    const PlanetParams& p = out.params;
    const float rc = out.capRadius;
    PlanetNoise soilNoise(p.seed * 7u + 37u), sectionA(p.seed * 7u + 11u),
        sectionB(p.seed * 7u + 23u);
    const int n = frame.size;
    std::vector<float> soil(n * n), nA(n * n), nB(n * n), seam(n * n, 0.0f), seamCore(n * n, 0.0f);
    std::vector<float> insideA, insideB;
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            float x = frame.PixelCentre(px), z = frame.PixelCentre(py);
            int k = py * n + px;
            float t = std::clamp(
                0.5f + 0.6f * soilNoise.Fbm(x / p.soilWavelength, z / p.soilWavelength, 2), 0.0f,
                1.0f);
            soil[k] = p.soilMin + (1.0f - p.soilMin) * t;
            nA[k] = sectionA.Fbm(x / p.sectionWavelength, z / p.sectionWavelength, 3);
            nB[k] = sectionB.Fbm(x / p.sectionWavelength, z / p.sectionWavelength, 3);
            // The map's corners lie outside the cap; counting them would shift the sections'
            // shares.
            if (x * x + z * z <= rc * rc) insideB.push_back(nB[k]);
        }
    }
    // Thresholds from the cap's own pixels, so each section takes its share.
    const auto& w = p.sectionWeights;
    // Section 2 takes the top w[2] of nB, and the rest is split by nA. Weights 0.5, 0.3 and 0.2
    // put t2 at the 0.8 quantile and t1 at 0.5 / 0.8 = 0.625, so section 0 gets 0.8 * 0.625 = 0.5
    // of the cap, before blending and seams.
    float t2 = Quantile(insideB, 1.0f - w[2]);
    for (int k = 0; k < n * n; ++k) {
        float x = frame.PixelCentre(k % n), z = frame.PixelCentre(k / n);
        if (x * x + z * z <= rc * rc && nB[k] < t2) insideA.push_back(nA[k]);
    }
    float t1 = Quantile(insideA, w[0] + w[1] > 0.0f ? w[0] / (w[0] + w[1]) : 0.5f);

    // Seams have a generator of their own, used by SeamPath alone, so raising the seam count
    // leaves the earlier paths unchanged.
    PlanetRng seamRng(p.seed * 131ull + 5ull);
    const float halfWidth = p.seamWidth * 0.5f;
    constexpr float kSeamShoulder = 3.0f;  // m
    for (int s = 0; s < p.seams; ++s) {
        std::vector<Vec2> path = SeamPath(seamRng, rc);
        if (path.size() < 2) continue;
        Vec2 lo = path[0], hi = path[0];
        for (Vec2 q : path) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        // Both falloffs are zero beyond this distance, so the padded box around the path misses no
        // affected pixel.
        const float reach = halfWidth + kSeamShoulder;
        int x0 = frame.Pixel(lo.x - reach), x1 = frame.Pixel(hi.x + reach);
        int y0 = frame.Pixel(lo.y - reach), y1 = frame.Pixel(hi.y + reach);
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                Vec2 q(frame.PixelCentre(px), frame.PixelCentre(py));
                float d = 1e30f;
                for (std::size_t i = 1; i < path.size(); ++i)
                    d = std::min(d, DistanceToSegment(q, path[i - 1], path[i]));
                // The rich band is narrow; the soil rises to it over a walkable shoulder.
                const int k = py * n + px;
                // With seamWidth 2, halfWidth is 1: at 0.8 m the core is 0.5 and the shoulder 1,
                // while at 2.5 m the core is 0 and the shoulder 0.5.
                float core = 1.0f - SmoothStep(halfWidth * 0.6f, halfWidth, d);
                float shoulder = 1.0f - SmoothStep(halfWidth, halfWidth + kSeamShoulder, d);
                // Taking the maximum keeps crossing seams within 1 and makes their order
                // irrelevant.
                seamCore[k] = std::max(seamCore[k], core);
                seam[k] = std::max(seam[k], std::max(core, shoulder));
            }
        }
    }

    out.heightMap = SoilMap(n, n);
    out.sectionMap = SoilMap(n, n);
    constexpr float kEdge = 0.05f;  // noise units over which two sections blend
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            int k = py * n + px;
            float x = frame.PixelCentre(px), z = frame.PixelCentre(py);
            // Exactly on a threshold the blend is half and half. The three colour weights add up
            // to 1 for any s1 and s2.
            float s2 = SmoothStep(t2 - kEdge, t2 + kEdge, nB[k]);
            float s1 = SmoothStep(t1 - kEdge, t1 + kEdge, nA[k]);
            Vec3 color = (1.0f - s2) * ((1.0f - s1) * kRed + s1 * kGreen) + s2 * kBlue;
            // Only the core turns to section 2; the shoulder adds soil but keeps the section of
            // its surroundings.
            color = glm::mix(color, kBlue, seamCore[k]);
            float amount = std::max(soil[k], seam[k]);
            // Clearings are applied last so that a seam crossing a station cannot bury it.
            amount = std::min(amount, 1.0f - dome.Bump(x, z));
            // The map stores missing soil: 0 is full and 1 is bare. SoilAt turns it back.
            out.heightMap.SetPixel(px, py, Vec3(1.0f - amount));
            out.sectionMap.SetPixel(px, py, color);
        }
    }
}

// Two triangles facing along `facing`, clockwise seen from that side.
void AddQuad(MeshArrays& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             Vec3 facing) {
    // Reads positions, so all four vertices must already be in the mesh, and a, b, c, d must run
    // around the quad in either direction.
    Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // Swapping b and d reverses both triangles while keeping the shared diagonal a to c.
    if (glm::dot(n, facing) < 0.0f) std::swap(b, d);
    for (std::uint32_t i : {a, b, c, a, c, d}) m.triangles.push_back(i);
}

using GridKey = std::pair<int, int>;  // (j, i): row-major, rows along z

void BuildChunks(GeneratedPlanet& out, const MapFrame& frame, const DomeShape& dome) {
    const PlanetParams& p = out.params;
    const float s = p.tileSpacing, rc = out.capRadius;
    // Counts cells from the centre to the edge, so the cap is up to twice as many across. A cap
    // radius of 20 and chunkSize 6 give 4 cells of 5 m each.
    const int perSide = std::clamp(static_cast<int>(std::ceil(rc / p.chunkSize)), 1, 7);
    const float cellSize = rc / perSide;
    const int n = static_cast<int>(std::ceil(rc / s)) + 1;
    auto inside = [&](int i, int j) { return (i * s) * (i * s) + (j * s) * (j * s) <= rc * rc; };
    // Coordinate 0 is never used: cells right of the split are 1, 2, .., left of it -1, -2, ..
    auto coordinate = [&](float v) {
        // floor, unlike a cast, keeps the two cells beside the split apart: with 5 m cells, -0.1
        // gives -1, 0.1 gives 1 and 7 gives 2.
        int cell = static_cast<int>(std::floor(v / cellSize));
        return cell >= 0 ? cell + 1 : cell;
    };
    std::map<GridKey, std::vector<GridKey>> quadsPerChunk;  // chunk (x, z) -> quad corners
    for (int j = -n; j < n; ++j) {
        for (int i = -n; i < n; ++i) {
            // A quad needs all four corners on the cap, so the soil's border is stepped and stays
            // within capRadius.
            if (!inside(i, j) || !inside(i + 1, j) || !inside(i, j + 1) || !inside(i + 1, j + 1))
                continue;
            // The quad's centre decides, so each quad belongs to exactly one chunk even when it
            // straddles a cell border.
            int cx = coordinate((i + 0.5f) * s), cz = coordinate((j + 0.5f) * s);
            quadsPerChunk[{cx, cz}].push_back({j, i});
        }
    }
    const float normalStep = s * 0.5f;
    for (auto& [coords, quads] : quadsPerChunk) {
        GeneratedChunk chunk;
        chunk.name = ChunkName(coords.first, 1, coords.second);
        // Collects the corners first and numbers them afterwards in key order, so vertices run row
        // by row whatever the order of the quads. Neighbouring chunks each hold their own copy of
        // a shared border vertex, at the same position.
        std::map<GridKey, std::uint32_t> index;
        for (const GridKey& q : quads)
            for (GridKey corner :
                 {q, GridKey{q.first, q.second + 1}, GridKey{q.first + 1, q.second},
                  GridKey{q.first + 1, q.second + 1}})
                index.emplace(corner, 0);
        MeshArrays& m = chunk.mesh;
        float lowest = 1e30f, highest = -1e30f;
        for (auto& [key, idx] : index) {
            idx = static_cast<std::uint32_t>(m.vertices.size());
            float x = key.second * s, z = key.first * s;
            Vec3 b = dome.Base(x, z);
            m.vertices.push_back(b);
            m.normals.push_back(dome.Normal(x, z, normalStep));
            m.uv.push_back(frame.Uv(x, z));
            // The volume must hold the soil both dug and undug, so its bottom comes from the dug
            // height and its top from the undug one.
            lowest = std::min(lowest, b.y * out.height.y);
            highest = std::max(highest, b.y);
        }
        for (const GridKey& q : quads) {
            std::uint32_t a = index[q], b = index[{q.first, q.second + 1}];
            std::uint32_t c = index[{q.first + 1, q.second + 1}],
                          d = index[{q.first + 1, q.second}];
            AddQuad(m, a, b, c, d, kUp);
        }
        // Undoes coordinate(): cell 2 starts at one cellSize, cell 1 at 0 and cell -1 at minus one
        // cellSize.
        auto cellMin = [&](int c) { return (c > 0 ? c - 1 : c) * cellSize; };
        Vec3 lo(cellMin(coords.first), lowest - 1.0f, cellMin(coords.second));
        Vec3 hi(lo.x + cellSize, highest + 4.0f, lo.z + cellSize);
        chunk.cell = Bounds::FromMinMax(lo, hi);
        out.chunks.push_back(std::move(chunk));
    }
}

// The floor is a collision mesh only, and smooth under its soil: a grid of
// kGroundStride tiles per cell follows it within a centimetre or two, and its
// tree builds in a fraction of the time when a planet loads.
constexpr int kGroundStride = 3;

void BuildGround(GeneratedPlanet& out, const DomeShape& dome) {
    const float tile = out.params.tileSpacing, s = tile * kGroundStride;
    // Past the rim's inner edge wherever the coarser grid's border falls.
    const float reach = out.capRadius + 3.0f * tile + 1.5f * s;
    const int n = static_cast<int>(std::ceil(reach / s)) + 1;
    std::map<GridKey, std::uint32_t> index;
    MeshArrays& m = out.ground;
    auto inside = [&](int i, int j) {
        return (i * s) * (i * s) + (j * s) * (j * s) <= reach * reach;
    };
    for (int j = -n; j <= n; ++j) {
        for (int i = -n; i <= n; ++i) {
            if (!inside(i, j)) continue;
            index[{j, i}] = static_cast<std::uint32_t>(m.vertices.size());
            Vec3 b = dome.Base(i * s, j * s);
            // Stored already dug, unlike the chunk vertices, and without normals or uv.
            m.vertices.push_back(b * out.height);
        }
    }
    for (int j = -n; j < n; ++j) {
        for (int i = -n; i < n; ++i) {
            if (!inside(i, j) || !inside(i + 1, j) || !inside(i, j + 1) || !inside(i + 1, j + 1))
                continue;
            // The corners passed the same test as in the first loop, so these lookups find
            // existing vertices and insert none.
            AddQuad(m, index[{j, i}], index[{j, i + 1}], index[{j + 1, i + 1}], index[{j + 1, i}],
                    kUp);
        }
    }
}

void BuildRim(GeneratedPlanet& out, const DomeShape& dome) {
    const PlanetParams& p = out.params;
    const float inner = out.capRadius + 0.5f * p.tileSpacing, outer = inner + 0.8f;
    // Segments are at most 0.6 m long on the inner edge, and a tiny cap still gets 16.
    const int segments = std::max(16, static_cast<int>(std::ceil(6.2831853f * inner / 0.6f)));
    MeshArrays& m = out.rim;
    for (int k = 0; k < segments; ++k) {
        float a = 6.2831853f * k / segments;
        Vec2 dir(std::cos(a), std::sin(a));
        Vec2 pi = dir * inner, po = dir * outer;
        float top = dome.NaturalY(pi.x, pi.y) + p.rimHeight;
        // Starts half a metre below the dug floor, so digging beside the rim opens no gap under
        // it.
        float bottom = dome.NaturalY(pi.x, pi.y) * out.height.y - 0.5f;
        m.vertices.push_back(Vec3(pi.x, bottom, pi.y));
        m.vertices.push_back(Vec3(pi.x, top, pi.y));
        m.vertices.push_back(Vec3(po.x, top, po.y));
        m.vertices.push_back(Vec3(po.x, bottom - 0.5f, po.y));
    }
    for (int k = 0; k < segments; ++k) {
        // Each ring step owns four vertices: inner bottom, inner top, outer top, outer bottom. The
        // modulo joins the last step to the first; the underside stays open.
        std::uint32_t a = 4 * k, b = 4 * ((k + 1) % segments);
        // The middle of the segment gives the outward direction that AddQuad orients the side
        // faces by.
        float angle = 6.2831853f * (k + 0.5f) / segments;
        Vec3 out3(std::cos(angle), 0.0f, std::sin(angle));
        AddQuad(m, a, a + 1, b + 1, b, -out3);         // inner face, towards the cap
        AddQuad(m, a + 1, a + 2, b + 2, b + 1, kUp);   // top
        AddQuad(m, a + 2, a + 3, b + 3, b + 2, out3);  // outer face
    }
}

// Amount of soil from 0 for bare to 1 for full, read from the nearest pixel without blending.
float SoilAt(const GeneratedPlanet& out, const MapFrame& frame, float x, float z) {
    return 1.0f - out.heightMap.GetPixel(frame.Pixel(x), frame.Pixel(z)).r;
}

// The strongest channel names the section. Ties go to the higher index: equal red and green give
// 1, equal green and blue give 2.
int SectionAt(const GeneratedPlanet& out, const MapFrame& frame, float x, float z) {
    Vec3 c = out.sectionMap.GetPixel(frame.Pixel(x), frame.Pixel(z));
    return c.r > c.g && c.r > c.b ? 0 : (c.g > c.b ? 1 : 2);
}

PlanetSpot MakeSpot(const GeneratedPlanet& out, const MapFrame& frame, const DomeShape& dome,
                    std::string kind, std::string name, Vec2 at) {
    PlanetSpot spot;
    spot.kind = std::move(kind);
    spot.name = std::move(name);
    float base = dome.BaseY(at.x, at.y);
    spot.position = Vec3(at.x, base * out.height.y, at.y);
    float soil = std::max(0.0f, SoilAt(out, frame, at.x, at.y));
    // Interpolates between dug floor and undug top: with base 50, height.y 0.96 and soil 0.5 the
    // surface is 50 * 0.98 = 49.
    spot.surfaceY = base * (out.height.y + soil * (1.0f - out.height.y));
    return spot;
}

void PlaceSpots(GeneratedPlanet& out, const MapFrame& frame, const DomeShape& dome,
                const std::vector<Clearing>& clearings) {
    const PlanetParams& p = out.params;
    const float rc = out.capRadius;
    // Used when no station is called PlayerStart: the loose ores then lie around the cap's centre.
    Vec2 start(0.0f);
    float startClear = 2.0f;
    for (std::size_t k = 0; k < p.stations.size(); ++k) {
        // clearings[k] belongs to stations[k]; GeneratePlanet fills the list in the same order.
        out.spots.push_back(
            MakeSpot(out, frame, dome, "Station", p.stations[k].name, clearings[k].centre));
        if (p.stations[k].name == "PlayerStart") {
            start = clearings[k].centre;
            startClear = clearings[k].radius;
        }
    }
    // Buried objects keep away from the stations, the rim and each other.
    std::vector<Vec2> taken;
    PlanetRng rng(p.seed * 977ull + 13ull);
    // All kinds share one generator and the taken list, so the order of the calls matters:
    // changing one count can move every kind placed after it. An object that finds no room in 200
    // tries is dropped and its number skipped, leaving, say, Fossil1 and Fossil3.
    auto place = [&](const char* kind, int count) {
        int placed = 0;
        for (int k = 0; k < count; ++k) {
            for (int attempt = 0; attempt < 200; ++attempt) {
                float a = rng.Range(0.0f, 6.2831853f), r = rc * 0.85f * std::sqrt(rng.Uniform());
                Vec2 at(r * std::cos(a), r * std::sin(a));
                bool free = true;
                for (const Clearing& c : clearings)
                    free = free && glm::length(at - c.centre) > c.radius + 1.5f;
                for (Vec2 t : taken) free = free && glm::length(at - t) > 3.0f;
                if (!free) continue;
                taken.push_back(at);
                out.spots.push_back(
                    MakeSpot(out, frame, dome, kind, fmt::format("{}{}", kind, k + 1), at));
                ++placed;
                break;
            }
        }
        if (placed < count)
            Log::Warn("Planet {}: room for {} of {} {} spots", p.planet, placed, count, kind);
    };
    place("DigObject", p.digObjects);
    place("CashObject", p.cashObjects);
    place("Fossil", p.fossils);
    // Tool pads and bomb pickups stand on the soil; placed after the buried
    // objects so that theirs stay where they were.
    place("ToolPad", p.toolPads);
    place("BombPickup", p.bombPickups);

    // Loose pieces lie in a ring on the start's bare floor, in reach at once.
    for (int k = 0; k < p.extraOres; ++k) {
        float a = 2.3999632f * k;  // golden angle: an even spread for any count
        // The ring widens by 0.12 m per piece, then stops 0.4 m inside the clearing. With
        // startClear 2 that is 1.6 m, reached at k = 6; in a small clearing the radius stays at
        // 0.9 m.
        float r = std::min(0.9f + 0.12f * k, std::max(0.9f, startClear - 0.4f));
        Vec2 at = start + r * Vec2(std::cos(a), std::sin(a));
        LooseOre ore;
        ore.cost = p.oreCosts[SectionAt(out, frame, at.x, at.y)];
        float base = dome.BaseY(at.x, at.y);
        float soil = std::max(0.0f, SoilAt(out, frame, at.x, at.y));
        ore.position =
            Vec3(at.x, base * (out.height.y + soil * (1.0f - out.height.y)) + 0.6f, at.y);
        out.looseOres.push_back(ore);
    }
}

}  // namespace

std::string ChunkName(int x, int y, int z) {
    return fmt::format("{}:{}:{}", x, y, z);
}

float MaxSlopeDegrees(const std::vector<Vec3>& vertices,
                      const std::vector<std::uint32_t>& triangles) {
    float steepest = 0.0f;
    // Adding 2 on the left avoids the unsigned wrap that size() - 2 would have on an empty list,
    // which yields 0 degrees.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]],
             c = vertices[triangles[t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-12f) continue;
        // The absolute value makes winding irrelevant, and the clamp stops rounding above 1 from
        // turning acos into NaN. A normal of (-1, 1, 0) gives 0.707, so 45 degrees.
        float angle = std::acos(std::clamp(std::abs(n.y) / len, 0.0f, 1.0f)) * kRad2Deg;
        steepest = std::max(steepest, angle);
    }
    return steepest;
}

GeneratedPlanet GeneratePlanet(const PlanetParams& params) {
    GeneratedPlanet out;
    out.params = params;
    // Refers to the copy inside out, which the dome also points at, so out has to stay in place
    // while the dome is in use.
    const PlanetParams& p = out.params;
    out.capRadius = p.radius * std::sin(p.capAngle * kDeg2Rad);
    // Chunks sit at the origin, so a fully dug tile sinks by soilDepth at the top
    // and a little less down the slope.
    out.height = Vec3(1.0f, 1.0f - p.soilDepth / p.radius, 1.0f);

    std::vector<Clearing> clearings;
    for (const StationSpot& st : p.stations) {
        // A station's r is a fraction of the cap radius, its angle is in degrees and its clear
        // radius is an absolute length.
        float a = st.angle * kDeg2Rad, r = st.r * out.capRadius;
        clearings.push_back({Vec2(r * std::cos(a), r * std::sin(a)), st.clear});
    }
    DomeShape dome(p, clearings);
    MapFrame frame;
    // Two tiles of margin keep lookups at the cap's edge inside the map.
    frame.half = out.capRadius + 2.0f * p.tileSpacing;
    // Rounded up, so the resolution is at least pixelsPerTile: half 10.85, 2 pixels and 0.4 m
    // tiles give 108.5, so 109.
    frame.size = static_cast<int>(std::ceil(2.0f * frame.half * p.pixelsPerTile / p.tileSpacing));

    PaintMaps(out, frame, dome);
    BuildChunks(out, frame, dome);
    BuildGround(out, dome);
    BuildRim(out, dome);
    PlaceSpots(out, frame, dome, clearings);
    return out;
}

}  // namespace siphon
