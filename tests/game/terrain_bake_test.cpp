/*
 * Checks the path from planet parameters through generation and baking to encoded bytes and back.
 * The early tests use a tiny planet and look at repeatability, refused chunk names, damaged data
 * and the files a catalogue bake writes. The last one loads the ten real planets from the build
 * folder and compares each with the one before, so it depends on the bake having been run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "content/planets/PlanetBaker.h"
#include "content/planets/PlanetData.h"
#include "content/planets/PlanetGenerator.h"
#include "engine/core/Application.h"
#include "game/terrain/DigChunk.h"
#include "tests/game/terrain_test_rig.h"

namespace siphon {
namespace {

// Thirteen looks with costs 1 to 13, index plus one; the other fields keep their defaults.
std::array<GemLook, 13> Gems() {
    std::array<GemLook, 13> gems;
    for (int k = 0; k < 13; ++k) gems[k].cost = k + 1;
    return gems;
}

// Bakes under an Application of its own, which is declared first and so destroyed after the data.
// It uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
std::vector<std::uint8_t> BakeBytes(const GeneratedPlanet& planet) {
    Application app(true);
    PlanetData data;
    std::string error;
    EXPECT_TRUE(BakePlanet(planet, Gems(), data, error)) << error;
    return EncodePlanetData(data);
}

TEST(TerrainBake, TwoBakesOfATinyPlanetGiveTheSameBytes) {
    GeneratedPlanet first = GeneratePlanet(test::TinyPlanet());
    GeneratedPlanet second = GeneratePlanet(test::TinyPlanet());
    std::vector<std::uint8_t> a = BakeBytes(first), b = BakeBytes(second);
    // Two empty results would also be equal, so the size is checked first.
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(EncodePng(first.heightMap) == EncodePng(second.heightMap));
    EXPECT_TRUE(EncodePng(first.sectionMap) == EncodePng(second.sectionMap));
    // Another seed is another planet.
    PlanetParams other = test::TinyPlanet();
    // The seed is the only change. This check would fail if TinyPlanet itself were ever given seed
    // 78.
    other.seed = 78;
    EXPECT_FALSE(a == BakeBytes(GeneratePlanet(other)));
}

TEST(TerrainBake, AChunkNameThatIsNotThreeNumbersStopsTheBake) {
    GeneratedPlanet planet = GeneratePlanet(test::TinyPlanet());
    ASSERT_GE(planet.chunks.size(), 2u);
    // The name still has three parts, but the middle one is no number. It sits on the second
    // chunk, so checking only the first would not catch it, and the error has to quote it.
    planet.chunks[1].name = "2:y:1";
    Application app(true);
    PlanetData data;
    std::string error;
    EXPECT_FALSE(BakePlanet(planet, Gems(), data, error));
    EXPECT_NE(error.find("\"2:y:1\""), std::string::npos) << error;
}

TEST(TerrainBake, BakedDataReadsBackAndDamageIsRefused) {
    Application app(true);
    PlanetData data;
    std::string error;
    ASSERT_TRUE(BakePlanet(GeneratePlanet(test::TinyPlanet()), Gems(), data, error)) << error;
    std::vector<std::uint8_t> bytes = EncodePlanetData(data);
    PlanetData back;
    ASSERT_TRUE(DecodePlanetData(bytes, back, error)) << error;
    // Encoding the decoded data again compares every stored field at once, without a field by
    // field comparison.
    EXPECT_TRUE(EncodePlanetData(back) == bytes);
    EXPECT_EQ(back.TileCount(), data.TileCount());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // Each damaged copy starts from good data and changes one thing, so the reason given can be
    // matched to that change.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
    std::vector<std::uint8_t> magic = bytes;
    magic[0] = 'X';
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    PlanetData bad = data;
    // An index of 2 to the power 30 lies far beyond the vertices of a tiny chunk.
    bad.chunks[0].triangles[0] = 1u << 30;
    PlanetData shortArray = data;
    // One dug value fewer than the chunk's other tile arrays.
    shortArray.chunks[0].dug.pop_back();
    PlanetData notFinite = data;
    notFinite.chunks[0].vertices[0].y = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{"cut", cut, "cut short"}, Case{"magic", magic, "not a baked"},
          Case{"longer", longer, "unexpected"}, Case{"index", EncodePlanetData(bad), "triangle"},
          Case{"array", EncodePlanetData(shortArray), "lengths"}}) {
        PlanetData untouched;
        // The name serves as a marker: a decoder that wrote into its output before finding the
        // damage would overwrite it.
        untouched.name = "untouched";
        std::string why;
        EXPECT_FALSE(DecodePlanetData(c.bytes, untouched, why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(untouched.name, "untouched");
    }
}

TEST(TerrainBake, TheCatalogueBakeWritesDataMapsAndASummary) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "bake-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the path may be read from it only
    // after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::filesystem::path folder = pattern;
    PlanetCatalog catalog;
    catalog.gems = Gems();
    catalog.planets = {test::TinyPlanet()};
    BakeSummary summary;
    std::string error;
    ASSERT_TRUE(BakeCatalog(catalog, folder, 0, summary, error)) << error;
    for (const char* file :
         {"planet01.bin", "planet01_height.png", "planet01_sections.png", "baked.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
    ASSERT_EQ(summary.planets.size(), 1u);
    EXPECT_LE(summary.planets[0].surfaceSlope, 35.0f);
    // The same catalogue holds a single planet, so asking for number 4 fails, while 0 above baked
    // what there was.
    EXPECT_FALSE(BakeCatalog(catalog, folder, 4, summary, error));
    std::filesystem::remove_all(folder);
}

// The game's planets, as the build baked them next to the game binary.
TEST(TerrainBake, EachBakedPlanetIsBiggerAndRicherThanTheOneBefore) {
    SetPlanetDataFolder(std::filesystem::path(SIPHON_BINARY).parent_path() / "planets");
    PlanetData previous;
    // The order matters, because each planet is measured against the one loaded just before it.
    for (int n = 1; n <= 10; ++n) {
        PlanetData planet;
        ASSERT_TRUE(LoadPlanetData(n, planet)) << n;
        const int tiles = planet.TileCount();
        EXPECT_GE(tiles, 2000) << n;
        EXPECT_LE(tiles, 15000) << n;
        int value = 0;
        for (const BakedChunk& c : planet.chunks) {
            value += c.totalCast;
            int x, y, z;
            ASSERT_TRUE(ParseChunkName(c.name, x, y, z)) << c.name;
            // Each part of a chunk name lies between -7 and 7 and skips zero.
            for (int v : {x, y, z}) {
                EXPECT_NE(v, 0) << c.name;
                EXPECT_LE(std::abs(v), 7) << c.name;
            }
            // A chunk's neighbour list includes the chunk itself.
            EXPECT_NE(std::find(c.neighbours.begin(), c.neighbours.end(), c.name),
                      c.neighbours.end());
            EXPECT_LE(MaxSlopeDegrees(c.vertices, c.triangles), 35.0f) << c.name;
        }
        EXPECT_LE(MaxSlopeDegrees(planet.ground.vertices, planet.ground.triangles), 35.0f);
        EXPECT_NE(planet.FindSpot("Station", "PlayerStart"), nullptr);
        if (n > 1) {
            int previousValue = 0;
            for (const BakedChunk& c : previous.chunks) previousValue += c.totalCast;
            EXPECT_GT(tiles, previous.TileCount()) << n;
            EXPECT_GT(planet.OreCount(), previous.OreCount()) << n;
            EXPECT_GT(value, previousValue) << n;
            EXPECT_GT(planet.oreCosts[0], previous.oreCosts[0]) << n;
        }
        // Moving must come last, since the planet's contents can't be relied on afterwards.
        previous = std::move(planet);
    }
    // The folder setting outlasts this test, so it is put back to an empty path for whatever runs
    // next.
    SetPlanetDataFolder({});
}

}  // namespace
}  // namespace siphon
