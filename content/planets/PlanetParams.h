#pragma once
// Designer-tuned planet parameters, read from content/assets/planets.json.
// Every field has a default, so a planet entry only lists what it changes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

/// A spot kept clear of soil for a station, pad or the player's start.
struct StationSpot {
    std::string name;
    float angle = 0.0f;  ///< deg about the vertical axis, 0 along +x
    float r = 0.0f;      ///< fraction of the cap radius from the cap's centre
    float clear = 2.0f;  ///< m, radius of the bare plateau around it
};

/// The look of the ore piece of one value.
struct GemLook {
    int cost = 1;
    Vec4 color{1.0f};
    float size = 0.2f;  ///< m across
    int facets = 5;     ///< sides around the gem's girdle
};

struct PlanetParams {
    int planet = 1;
    std::string name = "Planet";
    std::uint32_t seed = 1;
    float radius = 30.0f;          ///< m; the sphere's centre is the world origin
    float capAngle = 20.0f;        ///< deg, half angle of the playable cap: its rim slope
    float tileSpacing = 0.4f;      ///< m between neighbouring tiles
    int oreSpacing = 8;            ///< tiles per buried piece: every n-th tile with enough soil
    float soilDepth = 1.0f;        ///< m from full soil to the dug-out floor at the cap's top
    float chunkSize = 7.0f;        ///< m, the largest side of a chunk; the cap splits evenly
    float pixelsPerTile = 2.0f;    ///< map resolution
    float reliefAmplitude = 0.3f;  ///< m of rolling hills on the dome
    float reliefWavelength = 12.0f;
    float soilMin = 0.6f;  ///< least soil a tile starts with outside clearings
    float soilWavelength = 5.0f;
    float sectionWavelength = 9.0f;
    std::array<float, 3> sectionWeights{0.5f, 0.3f, 0.2f};  ///< share of the cap per section
    int seams = 2;                                          ///< bands of full, rich soil
    float seamWidth = 0.9f;                                 ///< m
    float rimHeight = 1.6f;        ///< m the lip rises above the soil at the rim
    float clearingFalloff = 3.5f;  ///< m over which a clearing's plateau meets the soil
    std::array<Vec4, 3> sectionColors{Vec4(0.79f, 0.58f, 0.35f, 1.0f),
                                      Vec4(0.56f, 0.71f, 0.35f, 1.0f),
                                      Vec4(0.35f, 0.56f, 0.79f, 1.0f)};
    Vec4 bareColor{0.42f, 0.31f, 0.22f, 1.0f};
    Vec4 rimColor{0.48f, 0.42f, 0.35f, 1.0f};
    std::array<int, 4> oreCosts{1, 2, 3, 4};  ///< per ore kind; kind 3 is the dig objects' ore
    std::array<float, 3> digPowers{0.34f, 0.27f, 0.21f};  ///< dig rate per section channel
    int extraOres = 8;                                    ///< loose pieces lying around the start
    int digObjects = 2;
    int cashObjects = 1;
    int fossils = 1;
    std::vector<StationSpot> stations;
};

struct PlanetCatalog {
    std::vector<PlanetParams> planets;  ///< planet n at index n - 1
    std::array<GemLook, 13> gems{};     ///< value k at index k - 1
};

/// Parses the catalogue. Badly typed fields are logged and keep their
/// defaults, values out of range are logged and clamped, unknown keys are
/// ignored. False (with `error`) only when the text is not usable at all.
bool ParsePlanetCatalog(std::string_view text, PlanetCatalog& out, std::string& error);
bool LoadPlanetCatalog(const std::filesystem::path& file, PlanetCatalog& out, std::string& error);

}  // namespace siphon
