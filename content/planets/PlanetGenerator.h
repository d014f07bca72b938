#pragma once
// Turns a planet's parameters into its dome: the soil chunks with one vertex
// per tile, the height and section maps, the dug-out floor, the rim wall and
// the spots for stations and buried objects. Pure data; nothing is built in a
// scene here.
#include <cstdint>
#include <string>
#include <vector>

#include "content/planets/PlanetParams.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "game/terrain/SoilMap.h"

namespace siphon {

struct MeshArrays {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> triangles;
};

struct GeneratedChunk {
    std::string name;  ///< "x:y:z"
    Bounds cell;       ///< the chunk's share of the cap, as its trigger volume
    MeshArrays mesh;   ///< undug tile positions, normals, map coordinates
};

/// Where a station stands or a buried object lies.
struct PlanetSpot {
    std::string kind;  ///< "Station", "DigObject", "CashObject", "Fossil", "ToolPad", "BombPickup"
    std::string name;
    Vec3 position{0.0f};    ///< on the dug-out floor
    float surfaceY = 0.0f;  ///< height of the soil's top at that spot
};

/// A piece lying free at the start.
struct LooseOre {
    int cost = 1;
    Vec3 position{0.0f};
};

struct GeneratedPlanet {
    PlanetParams params;
    float capRadius = 0.0f;  ///< m, horizontal radius of the soil cap
    Vec3 height{1.0f};       ///< the chunks' dug-out factor per axis
    SoilMap heightMap;
    SoilMap sectionMap;
    std::vector<GeneratedChunk> chunks;
    MeshArrays ground;  ///< the fully dug surface under the soil
    MeshArrays rim;     ///< the lip that keeps the player on the cap
    std::vector<PlanetSpot> spots;
    std::vector<LooseOre> looseOres;
};

GeneratedPlanet GeneratePlanet(const PlanetParams& params);

/// Steepest triangle of a mesh, in degrees from level.
float MaxSlopeDegrees(const std::vector<Vec3>& vertices,
                      const std::vector<std::uint32_t>& triangles);

/// "x:y:z" for a chunk's coordinates.
std::string ChunkName(int x, int y, int z);

}  // namespace siphon
