// What scripts/play.sh shows on a machine without a display: the bot plays
// two minutes of game time headless, with a compact progress line at most once
// a game-second and a summary, and the run exits 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/bot_run_helpers.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

TEST(BotFirstRun, HeadlessBotPlaysTwoMinutesAndReports) {
    TempDataFolder folder;
    DataFolder::SetOverride({});
    const std::filesystem::path out = folder / "stdout.txt";
    ASSERT_EQ(test::RunGame("--bot --log-level warn", folder.Path(), out), 0);

    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    float last = -1.0f;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        float t = 0.0f;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "[%fs]", &t), 1) << lines[k];
        EXPECT_GE(t, last + 1.0f) << "two progress lines within a game-second: " << lines[k];
        EXPECT_NE(lines[k].find("cash "), std::string::npos) << lines[k];
        EXPECT_NE(lines[k].find("stack "), std::string::npos) << lines[k];
        EXPECT_NE(lines[k].find("star "), std::string::npos) << lines[k];
        EXPECT_LE(lines[k].size(), 80u) << "not compact: " << lines[k];
        last = t;
    }
    EXPECT_EQ(lines.back().rfind("Bot summary: 120 s of game time", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace siphon
