// The side levels on the real binary, across launches of the game: from a
// planet with its first star the bot takes the side level that is due at the
// planet's gate (both bonus levels, a dungeon, the drop level), plays it to
// its exit and comes home to the same planet with what it earned. Each row is
// one launch in the same data folder, so the rotation, each side level's own
// turn and the used gates carry over from the launch before.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "tests/bot_run_helpers.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

struct SideLevelEvent {
    std::string name, type;
    int id = 0;
};

std::vector<SideLevelEvent> SideLevelEvents(const std::filesystem::path& file) {
    std::vector<SideLevelEvent> out;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) continue;
        const std::string name = json.value("event", "");
        if (name != "optionalLevelStarted" && name != "optionalLevelCompleted") continue;
        out.push_back(
            {name, json["params"].value("levelType", ""), json["params"].value("levelID", 0)});
    }
    return out;
}

enum class Pays { Cash, Coins };

struct Launch {
    const char* what;
    int counter;       ///< "BonusCounter" set before the launch; 0 leaves it as it is
    int planet;        ///< the planet the launch starts on, with its first star
    int sideLevel;     ///< build index of the side level it should play
    const char* type;  ///< its analytics type
    int id;            ///< its number in its rotation
    int home;          ///< where the player comes back to
    const char* turn;  ///< the key that keeps this side level's own rotation
    Pays pays;         ///< what the side level mostly earns
};

TEST(SideLevelsAcrossLaunches, EachSideLevelIsPlayedToItsExitAndTheEarningsComeHome) {
    const Launch launches[] = {
        // A fresh rotation: planet 1's gate offers bonus level 1; home is planet 1.
        {"gate, bonus level 1", 0, 1, 13, "bonus2", 1, 1, "bonus2ID", Pays::Cash},
        // Planet 1's gate is used; planet 2's, further on in the rotation, offers
        // the other bonus level.
        {"gate, bonus level 2", 5, 2, 14, "bonus2", 2, 2, "bonus2ID", Pays::Cash},
        // The counter is left as the last launch stored it: the dungeon is due next,
        // then the drop level.
        {"gate, dungeon 1", 0, 3, 15, "dungeon", 1, 3, "dungeonID", Pays::Coins},
        {"gate, drop level", 0, 4, 12, "bonus", 1, 4, "BonusSet", Pays::Cash},
    };
    TempDataFolder folder;
    DataFolder::SetOverride({});
    size_t eventsBefore = 0;
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.what);
        PlayerPrefs::Open(folder / "prefs.db");
        PlayerPrefs::SetInt("CurLevel", launch.planet);
        PlayerPrefs::SetInt("UnlockedLevel", launch.planet + 1);
        PlayerPrefs::SetString("Stars", std::string(static_cast<size_t>(launch.planet), '0') + "1");
        PlayerPrefs::SetInt("Tut", 1);
        PlayerPrefs::SetInt("MoveHint", 1);
        if (launch.counter > 0) PlayerPrefs::SetInt("BonusCounter", launch.counter);
        const int coinsBefore = PlayerPrefs::GetInt("Coins", 0);
        PlayerPrefs::Close();

        const std::filesystem::path out = folder / "stdout.txt";
        ASSERT_EQ(
            test::RunGame("--bot --ads house --minutes 2.5 --log-level warn", folder.Path(), out),
            0);

        const std::vector<test::ProgressLine> lines = test::ReadProgressLines(out);
        size_t in = 0;
        while (in < lines.size() && lines[in].planet != launch.sideLevel) ++in;
        ASSERT_LT(in, lines.size()) << "the bot never entered the side level";
        ASSERT_GT(in, 0u);
        EXPECT_EQ(lines[in - 1].planet, launch.planet);
        size_t back = in;
        while (back < lines.size() && lines[back].planet == launch.sideLevel) ++back;
        ASSERT_LT(back, lines.size()) << "the bot never came out of the side level";
        EXPECT_EQ(lines[back].planet, launch.home);
        if (launch.pays == Pays::Cash) {
            EXPECT_GT(lines[back - 1].cash, lines[in].cash) << "the side level paid";
        }
        EXPECT_EQ(lines[back].cash, lines[back - 1].cash) << "and its cash came home";

        const std::vector<SideLevelEvent> events = SideLevelEvents(folder / "analytics.jsonl");
        ASSERT_EQ(events.size(), eventsBefore + 2) << "one start and one end";
        EXPECT_EQ(events[eventsBefore].name, "optionalLevelStarted");
        EXPECT_EQ(events[eventsBefore + 1].name, "optionalLevelCompleted");
        for (size_t k = eventsBefore; k < events.size(); ++k) {
            EXPECT_EQ(events[k].type, launch.type);
            EXPECT_EQ(events[k].id, launch.id);
        }
        eventsBefore = events.size();

        PlayerPrefs::Open(folder / "prefs.db");
        EXPECT_EQ(PlayerPrefs::GetInt(launch.turn, 0), launch.id) << "its own turn is stored";
        if (launch.pays == Pays::Coins) {
            EXPECT_GT(PlayerPrefs::GetInt("Coins", 0), coinsBefore) << "its coins came home";
        }
        PlayerPrefs::Close();
        std::ifstream planetFile(folder / ("Planet " + std::to_string(launch.planet) + ".dat"));
        const auto saved = nlohmann::json::parse(planetFile, nullptr, false);
        ASSERT_FALSE(saved.is_discarded());
        EXPECT_TRUE(saved.value("BonusVisited", false)) << "the planet remembers its side level";
    }
    // The later launches left every used gate used.
    for (const Launch& launch : launches) {
        std::ifstream planetFile(folder / ("Planet " + std::to_string(launch.planet) + ".dat"));
        const auto saved = nlohmann::json::parse(planetFile, nullptr, false);
        ASSERT_FALSE(saved.is_discarded()) << launch.what;
        EXPECT_TRUE(saved.value("BonusVisited", false)) << launch.what;
    }
}

}  // namespace
}  // namespace siphon
