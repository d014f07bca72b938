// When the planet file is written and what a restart finds: no save before
// the planet's own state is back, stars that follow the saved progress, a
// save every minute of play and after every purchase.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/persistence/SaveDataJson.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "tests/game/save_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::Saver;

constexpr const char* kFile = "Planet 1.dat";

class SaveCommitTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    std::string FileText() const { return ReadWhole(folder() / kFile); }
    bool FileExists() const { return std::filesystem::exists(folder() / kFile); }
    SaveData ReadFile() const {
        SaveData data;
        ReadSaveData(FileText(), data);
        return data;
    }
    // Digs every other tile of the first chunks and saves as losing focus would.
    void DigAndSave() {
        for (std::size_t k = 0; k < 3; ++k) {
            DigChunk& chunk = *DigManager::Instance()->digChunks.at(k);
            for (int i = 0; i < chunk.tileCount(); i += 2) chunk.AddToClean(i);
            chunk.ApplyContacts();
        }
        app().SetFocus(false);
        app().SetFocus(true);
    }
};

TEST_F(SaveCommitTest, NoSaveAroundTheRestoreChangesTheSavedTerrain) {
    StartOnPlanet();
    DigAndSave();
    const SaveData dug = ReadFile();
    ASSERT_FALSE(dug.digChuckDatas.empty());

    // The planet is entered again and left (paused, which saves) at every
    // frame from its first to well past its restore.
    for (int frames = 1; frames <= Frames(0.5f); ++frames) {
        LogCapture log;
        SceneManager::LoadScene(1);
        app().StepFrames(frames);
        Level().UpdateCash(3);
        app().SetPaused(true);
        app().SetPaused(false);
        const SaveData saved = ReadFile();
        ASSERT_EQ(saved.digChuckDatas.size(), dug.digChuckDatas.size()) << "frame " << frames;
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_EQ(saved.digChuckDatas[k].dug, dug.digChuckDatas[k].dug)
                << "chunk " << k << " after a save at frame " << frames;
        // A skipped planet save still keeps the player's cash.
        EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), Level().Cash()) << "frame " << frames;
        if (!Saver().Restored()) {
            EXPECT_TRUE(log.Contains("Planet save skipped"));
        }
    }
}

TEST_F(SaveCommitTest, StarsCatchUpWithTheProgressTheFileRestores) {
    StartOnPlanet();
    // The file holds enough progress for two stars, but the kill came before
    // the stars were stored.
    Level().CollectedOres = Level().TotalOres * 4 / 5;
    app().SetFocus(false);
    app().SetFocus(true);
    ASSERT_EQ(Core().GetStar(1), 0);

    SceneManager::LoadScene(1);
    app().StepFrames(Frames(0.3f));
    ASSERT_TRUE(Saver().Restored());
    EXPECT_EQ(Core().GetStar(1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevel", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Stars").substr(0, 2), "02");
}

TEST_F(SaveCommitTest, PlaySavesQuietlyEveryMinute) {
    StartOnPlanet();
    LogCapture log;
    app().StepFrames(Frames(SaveDataManager::kSavePeriod - 2.0f));
    Saver().Flush();
    EXPECT_FALSE(FileExists()) << "saved before a minute of play";
    app().StepFrames(Frames(3.0f));
    Saver().Flush();
    EXPECT_TRUE(FileExists());
    EXPECT_EQ(Core().GetLoad(1), 1);
    for (const LogCapture::Line& line : log.Lines())
        if (line.text.find("Save successful") != std::string::npos) {
            EXPECT_LT(line.level, LogLevel::Info) << "a periodic save spoke at info level";
        }
}

TEST_F(SaveCommitTest, EveryPurchaseIsSaved) {
    StartOnPlanet();
    Level().UpdateCash(100000);
    Level().UpgradeSpeed(false);
    Saver().Flush();
    ASSERT_TRUE(FileExists());
    EXPECT_EQ(PlayerPrefs::GetInt("SpeedLevel", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", 0), Level().Cash());

    std::filesystem::remove(folder() / kFile);
    Level().UpgradeStacker(true);  // a video upgrade too
    Saver().Flush();
    EXPECT_TRUE(FileExists());
    EXPECT_EQ(PlayerPrefs::GetInt("StackerLevel", 0), 2);
}

}  // namespace
}  // namespace siphon
