// The pacing report from a short recorded run: what the bot noted (arrivals,
// purchases, stars, its time) becomes the table, the CSV and the timeline.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/bot/PacingLog.h"
#include "game/bot/PacingReport.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Planet 1 from t = 0: purchases at 40, 100 and 280 s, its stars at 500,
// 640 and 900 s, a side level of 5 s; it flies on at 910 s. Planet 2: one
// purchase, the first star, and the run ends at 1500 s.
PacingLog RecordedRun() {
    PacingLog log;
    log.Arrive(0.0f, 1);
    log.Spend(BotActivity::Digging, 40.0f);
    log.Purchase(40.0f);
    log.Spend(BotActivity::Digging, 60.0f);
    log.Purchase(100.0f);
    log.Spend(BotActivity::Walking, 110.0f);
    log.Spend(BotActivity::Digging, 70.0f);
    log.Purchase(280.0f);
    // Nothing more is bought here: everything at the planet's caps.
    log.Spend(BotActivity::Digging, 430.0f);
    log.Star(500.0f, 0, 120, 30);
    log.Arrive(520.0f, 1);  // still planet 1: the same visit
    log.Star(640.0f, 1, 910, 30);
    log.Star(650.0f, 1, 999, 99);  // shown again: the first sighting counts
    log.Spend(BotActivity::Away, 5.0f);
    log.Spend(BotActivity::Selling, 200.0f);
    log.Star(900.0f, 2, 1400, 80);
    log.Arrive(910.0f, 2);
    log.Spend(BotActivity::Digging, 90.0f);
    log.Purchase(1000.0f);
    log.Spend(BotActivity::Digging, 500.0f);
    log.Star(1450.0f, 0, 2200, 80);
    return log;
}

TEST(PacingReport, CsvRowsCountFromEachArrivalAndLeaveUnreachedStarsEmpty) {
    const std::vector<std::string> csv = Lines(PacingCsv(PacingRows(RecordedRun(), 1500.0f)));
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(
        csv[0].rfind("planet,first_upgrade_s,star1_s,star2_s,star3_s,upgrades,longest_wait_s,", 0),
        0u)
        << csv[0];
    // Planet 1's longest wait is from its last purchase to leaving, less the
    // 5 s in the side level; planet 2 counts from 910 s and waits 500 s after
    // its purchase.
    EXPECT_EQ(csv[1], "1,40,500,640,900,3,630,910,120,910,1400,30,30,80,0.656,0.219,0.120,0.005");
    EXPECT_EQ(csv[2], "2,90,540,,,1,500,590,2200,,,80,,,1.000,0.000,0.000,0.000");
}

TEST(PacingReport, AWaitEndsAtEachPurchaseAndCountsEverySecondOnThePlanet) {
    PacingLog log;
    log.Arrive(0.0f, 1);
    log.Spend(BotActivity::Walking, 30.0f);
    log.Spend(BotActivity::Digging, 150.0f);
    log.Purchase(180.0f);
    log.Spend(BotActivity::Selling, 20.0f);
    log.Purchase(200.0f);
    log.Spend(BotActivity::Digging, 10.0f);
    const std::vector<PacingRow> rows = PacingRows(log, 210.0f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(*rows[0].longestWait, 180.0f);
}

TEST(PacingReport, AVisitWithNothingBoughtWaitsAllItsTimeThere) {
    PacingLog log;
    log.Arrive(10.0f, 3);
    log.Spend(BotActivity::Digging, 5.0f);
    const std::vector<PacingRow> rows = PacingRows(log, 70.0f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].firstUpgrade);
    ASSERT_TRUE(rows[0].longestWait);
    EXPECT_FLOAT_EQ(*rows[0].longestWait, 5.0f);
    EXPECT_FLOAT_EQ(rows[0].seconds, 60.0f);
    EXPECT_EQ(Lines(PacingCsv(rows))[1].rfind("3,,,,,0,5,60,", 0), 0u);
}

TEST(PacingReport, MarkdownShowsMinutesAndDashesWhereNothingCame) {
    const std::string md = PacingMarkdown(PacingRows(RecordedRun(), 1500.0f), 1500.0f);
    EXPECT_NE(md.find("| 1 | 0:40 | 8:20 | 10:40 | 15:00 | 3 | 10:30 | 15:10 | 120 / 910 / 1400 "
                      "| 30 / 30 / 80 | 66 | 22 | 12 | 1 |"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| 2 | 1:30 | 9:00 | - | - | 1 |"), std::string::npos) << md;
    EXPECT_NE(md.find("pacing.png"), std::string::npos);
}

TEST(PacingReport, TimelineKeepsASampleEveryFewSecondsWithTheStarsSoFar) {
    PacingLog log;
    log.Arrive(0.0f, 1);
    for (int frame = 0; frame <= 60 * 12; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        if (frame == 60 * 7) log.Star(t, 0, 50, 0);
        log.Sample(t, frame / 60, 0, t / 100.0f);
    }
    const std::vector<std::string> timeline = Lines(PacingTimelineCsv(log));
    ASSERT_EQ(timeline.size(), 4u);  // the header and samples at 0, 5 and 10 s
    EXPECT_EQ(timeline[0], "time_s,planet,cash,coins,progress,stars");
    EXPECT_EQ(timeline[1], "0.0,1,0,0,0.0000,0");
    EXPECT_EQ(timeline[3], "10.0,1,10,0,0.1000,1");
}

TEST(PacingReport, WritesItsFilesIntoANewFolderAndFailsWhereNoneCanBe) {
    TempDataFolder folder;
    const std::filesystem::path dir = folder / "runs" / "seed1";
    ASSERT_TRUE(WritePacingReport(dir, RecordedRun(), 1500.0f));
    for (const char* name : {"pacing.md", "pacing.csv", "timeline.csv"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / name)) << name;
    std::ifstream csv(dir / "pacing.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header.rfind("planet,", 0), 0u);

    std::ofstream(folder / "plain.txt") << "a file";
    EXPECT_FALSE(WritePacingReport(folder / "plain.txt" / "report", RecordedRun(), 1500.0f));
}

}  // namespace
}  // namespace siphon
