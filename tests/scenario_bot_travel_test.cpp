// The road between planets on the real binary: from an empty data folder the
// bot earns planet 1's first star, sells its stack, launches and digs on
// planet 2 with the upgrades and the cash it had.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

struct Line {
    float time = 0.0f;
    int planet = 0;
    long long cash = 0;
    int stacked = 0, capacity = 0;
    std::string goal;
};

std::vector<Line> ReadLines(const std::filesystem::path& file) {
    std::vector<Line> out;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        Line l;
        char goal[32] = {};
        int star = 0;
        float percent = 0.0f;
        if (std::sscanf(text.c_str(),
                        "[%fs] planet %d | cash %lld | stack %d/%d | star %d %f%% | %31s", &l.time,
                        &l.planet, &l.cash, &l.stacked, &l.capacity, &star, &percent, goal) == 8) {
            l.goal = goal;
            out.push_back(l);
        }
    }
    return out;
}

TEST(BotTravel, FromAnEmptyFolderTheBotFliesToPlanetTwoWithItsUpgradesAndCash) {
    TempDataFolder folder;
    DataFolder::SetOverride({});
    const std::filesystem::path out = folder / "stdout.txt";
    std::string command = "\"";
    command.append(SIPHON_BINARY)
        .append("\" --headless --bot --minutes 14 --log-level warn --data-dir \"")
        .append(folder.Path().string())
        .append("\" > \"")
        .append(out.string())
        .append("\"");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::vector<Line> lines = ReadLines(out);
    ASSERT_FALSE(lines.empty());
    size_t arrival = 0;
    while (arrival < lines.size() && lines[arrival].planet != 2) ++arrival;
    ASSERT_LT(arrival, lines.size()) << "the bot never reached planet 2";
    ASSERT_GT(arrival, 0u);
    const Line& left = lines[arrival - 1];
    const Line& came = lines[arrival];
    EXPECT_EQ(left.planet, 1);
    EXPECT_EQ(left.goal, "rocket");
    EXPECT_EQ(left.stacked, 0) << "the stack was sold before the launch";
    EXPECT_EQ(came.cash, left.cash) << "the cash flew along";
    EXPECT_EQ(came.capacity, left.capacity) << "the stack upgrade flew along";
    EXPECT_GT(came.capacity, 20) << "the bot had bought stack upgrades on planet 1";

    PlayerPrefs::Open(folder / "prefs.db");
    // Seven minutes may carry a quick bot on past planet 2.
    EXPECT_GE(PlayerPrefs::GetInt("CurLevel", 0), 2);
    EXPECT_GE(PlayerPrefs::GetInt("UnlockedLevel", 0), 2);
    EXPECT_GE(PlayerPrefs::GetInt("MissionID", 0), 2);
    const std::string stars = PlayerPrefs::GetString("Stars", "");
    ASSERT_GE(stars.size(), 2u);
    EXPECT_GE(stars[1], '1') << "planet 1 keeps its first star";
    EXPECT_TRUE(std::filesystem::exists(folder / "Planet 1.dat"));
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace siphon
