#pragma once
// Baking a planet: its generated chunks are built in a scene of the running
// headless application, the dig manager's Init builds every chunk's tiles
// from the two maps as the game's authoring step does, and the result is kept
// as the planet's baked data.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/planets/PlanetData.h"
#include "content/planets/PlanetGenerator.h"

namespace siphon {

/// Needs a running Application. False with `error` naming the chunk when a
/// chunk cannot be built (a name that is not x:y:z, say).
bool BakePlanet(const GeneratedPlanet& planet, const std::array<GemLook, 13>& gems, PlanetData& out,
                std::string& error);

/// A map as PNG bytes, rows from the top of the image (+z up).
std::vector<std::uint8_t> EncodePng(const SoilMap& map);

/// Writes planetNN.bin with planetNN_height.png and planetNN_sections.png
/// beside it, each file atomically.
bool WritePlanetFiles(const std::filesystem::path& folder, const GeneratedPlanet& planet,
                      const PlanetData& data, std::string& error);

/// What a bake of the catalogue made, one line per planet.
struct BakeSummary {
    struct Planet {
        int planet;
        std::string name;
        int chunks, tiles, ores, oreValue;
        float surfaceSlope, floorSlope;  ///< deg, steepest triangles
    };
    std::vector<Planet> planets;
    std::string Text() const;
};

/// Generates, bakes and writes every planet of the catalogue (or only planet
/// `only` when it is above 0), then "baked.txt" with the summary. Runs in the
/// running Application, or in a headless one of its own when there is none.
/// Stops at the first planet that fails, with `error` saying why.
bool BakeCatalog(const PlanetCatalog& catalog, const std::filesystem::path& folder, int only,
                 BakeSummary& summary, std::string& error);

}  // namespace siphon
