// The campaign on the real binary, bounded to a few game minutes: from an
// empty data folder the bot earns all three stars of planet 1 before it
// flies on, digs planet 2, and leaves its pacing report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bot_run_helpers.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

// Game minutes in which planet 1's three stars and the flight fit, with room.
constexpr int kMinutes = 28;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

TEST(BotCampaign, FromAnEmptyFolderPlanetOneGetsItsThreeStarsBeforeTheBotFliesOn) {
    TempDataFolder folder;
    DataFolder::SetOverride({});
    const std::filesystem::path report = folder / "report";
    const std::string flags = "--campaign --seed 2 --log-level warn --minutes " +
                              std::to_string(kMinutes) + " --report \"" + report.string() + "\"";
    ASSERT_EQ(test::RunGame(flags, folder / "data", folder / "stdout.txt"), 0);

    std::ifstream csv(report / "pacing.csv");
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(csv, line);) rows.push_back(Fields(line));
    ASSERT_GE(rows.size(), 3u) << "a header and rows for planets 1 and 2";
    const std::vector<std::string> first = rows[1], second = rows[2];
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(first[0], "1");
    for (int star = 2; star <= 4; ++star)
        EXPECT_FALSE(first[star].empty()) << "planet 1's star " << star - 1;
    EXPECT_GT(std::stoi(first[5]), 3) << "upgrades bought on planet 1";
    // It stayed until the third star and left soon after.
    const float star3 = std::stof(first[4]), visit = std::stof(first[7]);
    EXPECT_GE(visit, star3);
    EXPECT_LT(visit - star3, 120.0f);
    EXPECT_EQ(second[0], "2");

    std::ifstream md(report / "pacing.md");
    std::stringstream text;
    text << md.rdbuf();
    EXPECT_NE(text.str().find("| planet | first upgrade |"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(report / "timeline.csv"));
}

}  // namespace
}  // namespace siphon
