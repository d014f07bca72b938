// The road between planets on the real binary: from an empty data folder the
// bot earns planet 1's first star, sells its stack, launches and digs on
// planet 2 with the upgrades and the cash it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "tests/bot_run_helpers.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

TEST(BotTravel, FromAnEmptyFolderTheBotFliesToPlanetTwoWithItsUpgradesAndCash) {
    TempDataFolder folder;
    DataFolder::SetOverride({});
    const std::filesystem::path out = folder / "stdout.txt";
    ASSERT_EQ(test::RunGame("--bot --minutes 14 --log-level warn", folder.Path(), out), 0);

    // The planets' own lines: a side level taken on the way writes shorter ones.
    std::vector<test::ProgressLine> lines = test::ReadProgressLines(out);
    std::erase_if(lines, [](const test::ProgressLine& l) { return l.goal.empty(); });
    ASSERT_FALSE(lines.empty());
    size_t arrival = 0;
    while (arrival < lines.size() && lines[arrival].planet != 2) ++arrival;
    ASSERT_LT(arrival, lines.size()) << "the bot never reached planet 2";
    ASSERT_GT(arrival, 0u);
    const test::ProgressLine& left = lines[arrival - 1];
    const test::ProgressLine& came = lines[arrival];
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
