// The real game binary, headless, twice on one data folder: what the first
// run leaves in the planet file and the preferences, the second run restores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

int RunGame(const std::filesystem::path& folder, int frames) {
    std::string command = "\"";
    command.append(SIPHON_BINARY).append("\" --headless --frames ");
    command.append(std::to_string(frames)).append(" --log-level warn --data-dir \"");
    command.append(folder.string()).append("\"");
    return std::system(command.c_str());
}

TEST(SaveAcrossRuns, ASecondRunRestoresTheFirstRunsPlanet) {
    TempDataFolder folder;
    // Progress of an earlier session: cash and a vacuum level.
    PlayerPrefs::Open(folder / "prefs.db");
    PlayerPrefs::SetInt("Cash", 4321);
    PlayerPrefs::SetInt("SuckerLevel", 3);
    PlayerPrefs::Close();
    DataFolder::SetOverride({});  // the game gets the folder on its command line

    ASSERT_EQ(RunGame(folder.Path(), 90), 0);
    const std::filesystem::path file = folder / "Planet 1.dat";
    ASSERT_TRUE(std::filesystem::exists(file)) << "quitting saves the planet";

    // Dig into the largest chunk between the runs: twelve tiles down to a quarter
    // (corner chunks of the dome can hold only a few tiles).
    Json save;
    std::string error;
    ASSERT_TRUE(JsonParse(ReadWhole(file), save, error)) << error;
    std::size_t chunk = 0;
    for (std::size_t k = 0; k < save["digChuckDatas"].size(); ++k)
        if (save["digChuckDatas"][k]["dug"].size() > save["digChuckDatas"][chunk]["dug"].size())
            chunk = k;
    Json& dug = save["digChuckDatas"][chunk]["dug"];
    ASSERT_GE(dug.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) dug[i] = 0.25f;
    WriteWhole(file, JsonDump(save));

    ASSERT_EQ(RunGame(folder.Path(), 90), 0);
    EXPECT_NE(ReadWhole(folder / "siphon.log").find("Load complete"), std::string::npos);
    Json again;
    ASSERT_TRUE(JsonParse(ReadWhole(file), again, error)) << error;
    // Restored into the chunk and saved again when the second run quit.
    const Json& dugAgain = again["digChuckDatas"][chunk]["dug"];
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(dugAgain[i].get<float>(), 0.25f) << i;
    EXPECT_EQ(again["digChuckDatas"][chunk]["name"], save["digChuckDatas"][chunk]["name"]);

    PlayerPrefs::Open(folder / "prefs.db");
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), 4321);
    EXPECT_EQ(PlayerPrefs::GetInt("SuckerLevel", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LevelLoad", ""), "01");
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace siphon
