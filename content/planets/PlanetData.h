#pragma once
// A planet as the baker leaves it and the game loads it: each chunk's mesh
// and tile arrays after the dig manager's Init, the markers with their
// orientation, the totals and neighbour lists, the floor and rim, and the
// spots for stations and buried objects. Stored as one compact binary file
// per planet; the game only reads it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/planets/PlanetGenerator.h"
#include "content/planets/PlanetParams.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace siphon {

struct BakedChunk {
    std::string name;
    Bounds cell;                   ///< trigger volume, world space
    Vec3 height{1.0f};             ///< DigChunk::Height
    std::vector<Vec3> baseVertex;  ///< undug local positions (the shared mesh)
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> triangles;
    std::vector<Vec3> vertices;  ///< positions after Init
    std::vector<float> dug;
    std::vector<float> dugOre;
    std::vector<int> type;
    std::vector<float> digPower;
    std::vector<int> markerTiles;  ///< tiles that got a marker, in index order
    std::vector<Quat> markerRotations;
    int totalCast = 0;
    int totalOres = 0;
    int totalDigOres = 0;
    std::vector<std::string> neighbours;
};

struct PlanetData {
    static constexpr std::uint32_t kVersion = 1;

    int planet = 1;
    std::string name;
    std::uint32_t seed = 0;
    float radius = 0.0f;
    float capRadius = 0.0f;
    float tileSpacing = 0.4f;
    std::array<Vec4, 3> sectionColors{};
    Vec4 bareColor{1.0f};
    Vec4 rimColor{1.0f};
    std::array<int, 4> oreCosts{};
    std::array<float, 3> digPowers{};
    std::array<GemLook, 13> gems{};
    std::vector<BakedChunk> chunks;
    MeshArrays ground;
    MeshArrays rim;
    std::vector<PlanetSpot> spots;
    std::vector<LooseOre> looseOres;

    int TileCount() const;
    int OreCount() const;
    /// The first spot of this kind and name, or null.
    const PlanetSpot* FindSpot(const std::string& kind, const std::string& name) const;
};

std::vector<std::uint8_t> EncodePlanetData(const PlanetData& data);
/// False, with `error` saying what is wrong, for a file that is cut short,
/// of another version or inconsistent (an index past the vertices, arrays of
/// different lengths); `out` is then left alone.
bool DecodePlanetData(const std::vector<std::uint8_t>& bytes, PlanetData& out, std::string& error);

/// "planet01.bin"
std::string PlanetFileName(int planet);
/// The folder of baked planets: next to the running binary (or one folder up,
/// for the tests and benchmarks) unless overridden.
std::filesystem::path PlanetDataFolder();
void SetPlanetDataFolder(const std::filesystem::path& folder);
/// Reads planet n from the data folder; false (logged) when it is missing or damaged.
bool LoadPlanetData(int planet, PlanetData& out);

}  // namespace siphon
