/*
 * Loads planet catalogues from JSON and checks the three possible outcomes: a complete catalogue,
 * one with replaced fields, and a refusal. The shipped file goes through LoadPlanetCatalog, the
 * inline texts through ParsePlanetCatalog. A bad field is logged and the parse still succeeds,
 * whereas unusable text returns false and fills the error string.
 */
#include <gtest/gtest.h>

#include "content/planets/PlanetParams.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

TEST(TerrainParams, TheShippedCatalogueHasTenGrowingPlanets) {
    PlanetCatalog catalog;
    std::string error;
    ASSERT_TRUE(LoadPlanetCatalog(std::string(SIPHON_SOURCE_DIR) + "/content/assets/planets.json",
                                  catalog, error))
        << error;
    ASSERT_EQ(catalog.planets.size(), 10u);
    for (std::size_t k = 1; k < catalog.planets.size(); ++k) {
        // Compares neighbours, so radii must rise strictly and no two planets in a row may share a
        // seed; k + 1 prints the planet's place counted from one.
        EXPECT_GT(catalog.planets[k].radius, catalog.planets[k - 1].radius) << k + 1;
        EXPECT_NE(catalog.planets[k].seed, catalog.planets[k - 1].seed) << k + 1;
    }
    for (int k = 0; k < 13; ++k) EXPECT_EQ(catalog.gems[k].cost, k + 1);
}

TEST(TerrainParams, BadFieldsAreLoggedAndFallBack) {
    const char* text = R"({
      "gems": [{"cost": 14, "color": "#ffffff"}, {"cost": 2, "color": "red", "size": 0.3}],
      "planets": [{"radius": "big", "tileSpacing": 2.0, "oreCosts": [1, 2, 30, 4],
                   "digPowers": [0.5, 0.5], "palette": {"bare": "#102030"},
                   "sections": {"weights": [2, 1, 1]}, "stranger": true}]
    })";
    PlanetCatalog catalog;
    std::string error;
    LogCapture log;
    ASSERT_TRUE(ParsePlanetCatalog(text, catalog, error)) << error;
    const PlanetParams& p = catalog.planets[0];
    const PlanetParams defaults;
    EXPECT_EQ(p.radius, defaults.radius);
    EXPECT_EQ(p.tileSpacing, 0.5f);
    // The cost of 30 is pulled down to 13, the top of the range, instead of falling back to a
    // default.
    EXPECT_EQ(p.oreCosts[2], 13);
    // Two powers do not make a usable list, so the whole list keeps its defaults.
    EXPECT_EQ(p.digPowers, defaults.digPowers);
    EXPECT_NEAR(p.bareColor.g, 0x20 / 255.0f, 1e-6f);
    // Weights are scaled to a sum of one: 2 / (2 + 1 + 1) = 0.5.
    EXPECT_FLOAT_EQ(p.sectionWeights[0], 0.5f);
    EXPECT_EQ(catalog.gems[1].size, 0.3f);
    EXPECT_EQ(catalog.gems[1].color, GemLook{}.color);
    for (const char* says : {"\"radius\"", "tileSpacing", "ore cost", "digPowers", "outside 1..13",
                             "colour \"color\""})
        EXPECT_TRUE(log.Contains(says)) << says;
}

TEST(TerrainParams, UnusableTextIsRefused) {
    // In order: no text, an array at the root, an empty planet list, a planet list of the wrong
    // type, and broken JSON.
    for (const char* text : {"", "[1, 2]", "{\"planets\": []}", "{\"planets\": 3}", "{nope"}) {
        PlanetCatalog catalog;
        std::string error;
        EXPECT_FALSE(ParsePlanetCatalog(text, catalog, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace siphon
