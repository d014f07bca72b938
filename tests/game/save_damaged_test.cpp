// Level files truncated or altered outside the game: none crashes the level,
// each is logged with the file and the reason and kept aside as .bad, what is
// still valid is applied, and the player's progress is kept.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Json.h"
#include "game/ore/Stacker.h"
#include "game/persistence/OreManager.h"
#include "game/persistence/SaveDataJson.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "tests/game/save_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;
using test::Saver;

constexpr const char* kFile = "Planet 1.dat";

// One row of the damage table: how to spoil a good save and what must survive loading it. The test
// saves 3 bombs first, so an expected count of 0 means the saved value was refused.
struct Damage {
    const char* name;
    // Gets the good text and its parsed copy; a case either cuts or replaces the text, or edits
    // the copy in place and dumps it. The returned string becomes the whole file.
    std::function<std::string(const std::string& text, Json& file)> make;
    const char* reason;   ///< a fragment of the logged reason
    bool chunk0, chunk1;  ///< restored from the file
    int bombs;
};

std::string Dump(const Json& j) {
    return JsonDump(j);
}

// Rows that spoil the JSON itself or its outermost shape expect nothing from the file: no chunk, 0
// bombs. Rows that spoil one field expect the rest back, so BombsAsText keeps both chunks, and
// ChunkRenamed keeps chunk 1 and the 3 bombs.
const Damage kCases[] = {
    {"Truncated", [](const std::string& t, Json&) { return t.substr(0, t.size() / 2); }, "not JSON",
     false, false, 0},
    {"Empty", [](const std::string&, Json&) { return std::string(); }, "not JSON", false, false, 0},
    {"NotAnObject", [](const std::string&, Json&) { return std::string("[1,2,3]"); },
     "not a JSON object", false, false, 0},
    {"DeeplyNested",
     [](const std::string&, Json&) { return std::string(100000, '[') + std::string(100000, ']'); },
     "nesting deeper than", false, false, 0},
    // Valid JSON that would overflow the stack when the value is copied.
    {"NestedAMillionDeep",
     [](const std::string& t, Json&) {
         // Drops the last character, the object's closing brace, and puts it back after the new
         // member, so the text is still one object with balanced brackets.
         return t.substr(0, t.size() - 1) + ",\"extra\":" + std::string(1000000, '[') +
                std::string(1000000, ']') + "}";
     },
     "nesting deeper than", false, false, 0},
    {"BombsAsText",
     [](const std::string&, Json& f) {
         f["BombCount"] = "three";
         return Dump(f);
     },
     "\"BombCount\"", true, true, 0},
    {"BombsBeyondInt",
     [](const std::string&, Json& f) {
         // A valid JSON number, but far above 2147483647, the largest 32-bit int; it must be
         // refused like text, not converted.
         f["BombCount"] = 1e30f;
         return Dump(f);
     },
     "\"BombCount\"", true, true, 0},
    {"ChunkRenamed",
     [](const std::string&, Json& f) {
         f["digChuckDatas"][0]["name"] = "9:9:9";
         return Dump(f);
     },
     "\"9:9:9\" in the file", false, true, 3},
    {"ChunkArrayTooShort",
     [](const std::string&, Json& f) {
         // Removes the first tile's value, so the others would land one tile too early if applied;
         // chunk 1 is expected not to match its saved soil.
         f["digChuckDatas"][1]["dug"].erase(0);
         return Dump(f);
     },
     "tiles saved for", true, false, 3},
    {"ChunkArrayWrongType",
     [](const std::string&, Json& f) {
         f["digChuckDatas"][0]["digOre"] = "all";
         return Dump(f);
     },
     "entry 0 is damaged", false, true, 3},
    {"ChunksMissing",
     [](const std::string&, Json& f) {
         Json& chunks = f["digChuckDatas"];
         while (chunks.size() > 1) chunks.erase(chunks.size() - 1);
         return Dump(f);
     },
     "1 chunks saved for", true, false, 3},
    {"CostOutOfRange",
     [](const std::string&, Json& f) {
         f["oreSaveDatas"][0]["cost"] = 14;
         f["playerStacker"] = Json::array({0, 3, 99});
         return Dump(f);
     },
     "damaged pieces dropped", true, true, 3},
    {"ProgressBeyondTheOre",
     [](const std::string&, Json& f) {
         f["Progress"] = 1000000;
         return Dump(f);
     },
     "progress 1000000 outside", true, true, 3},
    {"ChunkListMissing",
     [](const std::string&, Json& f) {
         f.erase("digChuckDatas");
         return Dump(f);
     },
     "\"digChuckDatas\": missing", false, false, 3},
    {"BombsMissing",
     [](const std::string&, Json& f) {
         f.erase("BombCount");
         return Dump(f);
     },
     "\"BombCount\": missing", true, true, 0},
    {"PadsNotBools",
     [](const std::string&, Json& f) {
         f["PowerUps"] = Json::array({1, 0});
         return Dump(f);
     },
     "\"PowerUps\"", true, true, 3},
};

// Starts planet 1 with physics for each test. The plain TEST_F below shares the fixture but has no
// parameter, so it must not call GetParam.
class DamagedFileTest : public GameTest, public ::testing::WithParamInterface<Damage> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
        StartOnPlanet();
    }
    // Looks the manager up on each call, so after a reload it yields the new level's chunk; at()
    // throws if there is no chunk k.
    DigChunk& Chunk(std::size_t k) { return *DigManager::Instance()->digChunks.at(k); }
    // Queues tiles 0 to 19, then digs the whole queue in one ApplyContacts. Without this change a
    // restored chunk could not be told from a fresh one.
    void Dig(std::size_t k) {
        for (int i = 0; i < 20; ++i) Chunk(k).AddToClean(i);
        Chunk(k).ApplyContacts();
    }
};

TEST_P(DamagedFileTest, IsLoggedKeptAsideAndAppliedAsFarAsValid) {
    const Damage& damage = GetParam();
    Dig(0);
    Dig(1);
    Level().SetBombs(3);
    Level().UpdateCash(500);
    // Losing focus writes the planet file and stops game time; regaining it starts time again and
    // saves once more.
    app().SetFocus(false);
    app().SetFocus(true);
    // Copies, because the reload below replaces the chunks they come from.
    const std::vector<float> dug0 = Chunk(0).dug, dug1 = Chunk(1).dug;
    const int cash = PlayerPrefs::GetInt("Cash", -1);
    ASSERT_EQ(cash, Level().Cash());

    const std::string good = ReadWhole(folder() / kFile);
    Json file;
    std::string error;
    ASSERT_TRUE(JsonParse(good, file, error)) << error;
    const std::string bad = damage.make(good, file);
    WriteWhole(folder() / kFile, bad);

    // Capture starts before the load, or the reasons logged during the restore would be missed.
    LogCapture log;
    SceneManager::LoadScene(1);
    app().StepFrames(Frames(0.3f));

    ASSERT_NE(ChunkManager::Instance(), nullptr);
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf());
    EXPECT_TRUE(log.Contains(kFile));
    EXPECT_TRUE(log.Contains(damage.reason)) << "expected the reason " << damage.reason;
    EXPECT_TRUE(std::filesystem::exists(folder() / "Planet 1.dat.bad"));
    EXPECT_EQ(ReadWhole(folder() / "Planet 1.dat.bad"), bad);
    EXPECT_FALSE(std::filesystem::exists(folder() / kFile));

    // Checks both ways: a row with false fails if the chunk does come back as it was dug.
    EXPECT_EQ(Chunk(0).dug == dug0, damage.chunk0);
    EXPECT_EQ(Chunk(1).dug == dug1, damage.chunk1);
    EXPECT_EQ(Level().GetBombs(), damage.bombs);
    EXPECT_LE(Level().GetProgress(), Level().TotalOres);
    EXPECT_EQ(Level().Cash(), cash);  // the player's cash and levels live on

    // The level goes on and saves a sound file again.
    app().SetFocus(false);
    app().SetFocus(true);
    // The count matters for ChunksMissing: its file had one entry, the new one must hold an entry
    // for each chunk.
    SaveData again;
    ReadSaveData(ReadWhole(folder() / kFile), again);
    EXPECT_EQ(again.digChuckDatas.size(), DigManager::Instance()->digChunks.size());
}

// Sizes a file can claim but play cannot reach: more loose pieces than the
// planet has ore (each one costs time to build), more pieces in a stack than
// it holds (they would all be sold).
TEST_F(DamagedFileTest, RestoredSizesAreCappedAndTheDropLogged) {
    app().SetFocus(false);
    app().SetFocus(true);
    Json file;
    std::string error;
    ASSERT_TRUE(JsonParse(ReadWhole(folder() / kFile), file, error)) << error;
    const int ore = Level().TotalOres;
    ASSERT_GT(ore, 0);
    Json piece = {{"cost", 2},
                  {"position", {{"x", 1.0f}, {"y", 0.5f}, {"z", 1.0f}}},
                  {"rotation", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}}};
    file["oreSaveDatas"] = Json::array();
    // The surplus is fixed at 300, so the logged drop is known whatever the planet's ore: with
    // 1000 ore, 1300 pieces are saved and 300 dropped.
    for (int k = 0; k < ore + 300; ++k) file["oreSaveDatas"].push_back(piece);
    file["playerStacker"] = Json::array();
    for (int k = 0; k < 200; ++k) file["playerStacker"].push_back(3);
    WriteWhole(folder() / kFile, Dump(file));

    LogCapture log;
    SceneManager::LoadScene(1);
    app().StepFrames(Frames(0.3f));
    OreManager& ores = *Saver().oreManager;
    auto* stack = dynamic_cast<Stacker*>(Level().stacker.Get());
    ASSERT_NE(stack, nullptr);
    // Filled exactly to its limit: with a MaxCount of 50, 150 of the 200 would be dropped.
    EXPECT_EQ(ores.SavePlayerStack().size(), static_cast<std::size_t>(stack->MaxCount));
    EXPECT_TRUE(log.Contains(
        fmt::format("200 pieces saved in the player's stack, which holds {}; {} dropped",
                    stack->MaxCount, 200 - stack->MaxCount)));
    EXPECT_LE(ores.Save().size(), static_cast<std::size_t>(ore));
    EXPECT_TRUE(log.Contains(fmt::format(
        "{} loose pieces saved, more than the {} this planet holds; 300 dropped", ore + 300, ore)));
}

// The row's name ends the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MissingKeys, EachIsNamedOnce) {
    SaveData full;
    full.digChuckDatas.push_back({"0:0:0", {1.0f}, {0.0f}});
    Json file;
    std::string error;
    ASSERT_TRUE(JsonParse(SaveDataText(full), file, error)) << error;
    file.erase("oreSaveDatas");
    file.erase("AutoMinerOres");
    SaveData read;
    const SaveReadReport report = ReadSaveData(Dump(file), read);
    ASSERT_TRUE(report.parsed);
    // Compares the whole list, so an extra, repeated or reordered problem fails too.
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{"\"oreSaveDatas\": missing; that part starts fresh",
                                        "\"AutoMinerOres\": missing; that part starts fresh"}));
    EXPECT_EQ(read.digChuckDatas.size(), 1u);
}

}  // namespace
}  // namespace siphon
