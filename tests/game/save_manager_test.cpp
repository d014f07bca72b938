#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"
#include "game/persistence/OreManager.h"
#include "game/persistence/PowerUpsManager.h"
#include "game/persistence/SaveDataJson.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"
#include "game/terrain/CashObject.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/terrain/DigObjects.h"
#include "tests/game/save_test_helpers.h"

namespace siphon {
namespace {

using test::ExpectSameState;
using test::Frames;
using test::GameTest;
using test::Saver;

constexpr const char* kFile = "Planet 1.dat";

class SaveTest : public GameTest {
  protected:
    // The pieces must fall and land as in the game.
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    bool FileExists() const { return std::filesystem::exists(folder() / kFile); }
    std::string FileText() const { return ReadWhole(folder() / kFile); }
    DigChunk& Chunk(std::size_t k) { return *DigManager::Instance()->digChunks.at(k); }

    // Digs the first `tiles` tiles of chunk k that still hold soil, one pass.
    void Dig(std::size_t k, int tiles) {
        DigChunk& chunk = Chunk(k);
        for (int i = 0, queued = 0; i < chunk.tileCount() && queued < tiles; ++i)
            if (chunk.dug[i] > 0.0f) {
                chunk.AddToClean(i);
                ++queued;
            }
        chunk.ApplyContacts();
    }
    // Loads planet 1 again from scratch, as the next visit would, and steps
    // until the frame of its restore (or 0.3 s), before physics moves anything.
    void Revisit() {
        LogCapture log;
        SceneManager::LoadScene(1);
        for (int f = 0; f < Frames(0.3f) && !log.Contains("Load complete"); ++f)
            app().StepFrames(1);
    }
};

// The planet file's own line; the quest files log "... Quest Save successful" beside it.
int PlanetSaves(const LogCapture& log) {
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const auto& l) { return l.text == "Save successful"; }));
}

TEST_F(SaveTest, FocusPauseAndQuitEachWriteTheFile) {
    StartOnPlanet();
    LogCapture log;
    app().SetFocus(false);
    EXPECT_TRUE(FileExists());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Core().GetLoad(1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LevelLoad"), "01");
    app().SetFocus(true);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PlanetSaves(log), 2);

    Level().UpdateCash(77);
    app().SetPaused(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), Level().Cash());
    app().SetPaused(false);
    app().Quit();
    EXPECT_EQ(PlanetSaves(log), 5);

    // What was written reads back whole.
    SaveData read;
    SaveReadReport report = ReadSaveData(FileText(), read);
    EXPECT_TRUE(report.parsed);
    EXPECT_TRUE(report.problems.empty());
    ExpectSameState(read, Saver().Collect(), 1e-4f);
}

TEST_F(SaveTest, EachSaveWritesTheSoilAsItIsThen) {
    StartOnPlanet();
    app().SetFocus(false);
    app().SetFocus(true);
    Dig(2, 25);  // after the first save: only this chunk changed
    app().SetFocus(false);
    app().SetFocus(true);
    SaveData read;
    EXPECT_TRUE(ReadSaveData(FileText(), read).problems.empty());
    ExpectSameState(read, Saver().Collect(), 1e-4f);
}

TEST_F(SaveTest, FirstAndSecondStarsSave) {
    StartOnPlanet();
    Level().TotalOres = 10;
    Level().CollectedOres = 4;
    Level().SpawnOre(0, Vec3(0.0f, 50.0f, 0.0f), true);  // 50 %
    Saver().Flush();
    ASSERT_TRUE(FileExists());
    std::filesystem::remove(folder() / kFile);
    Level().SpawnOre(0, Vec3(0.0f, 50.0f, 0.0f), true);  // 60 %: no star
    Saver().Flush();
    EXPECT_FALSE(FileExists());
    Level().CollectedOres = 7;
    Level().SpawnOre(0, Vec3(0.0f, 50.0f, 0.0f), true);  // 80 %
    Saver().Flush();
    EXPECT_TRUE(FileExists());
    // The third star saves too, so its star never stands without its progress.
    std::filesystem::remove(folder() / kFile);
    Level().CollectedOres = 9;
    Level().SpawnOre(0, Vec3(0.0f, 50.0f, 0.0f), true);  // 100 %
    Saver().Flush();
    ASSERT_TRUE(FileExists());
    SaveData read;
    ReadSaveData(FileText(), read);
    EXPECT_EQ(read.Progress, 10);
    EXPECT_EQ(Core().GetStar(1), 3);
}

TEST_F(SaveTest, LeavingSavesAndAClearedPlanetStartsFreshNextTime) {
    StartOnPlanet();
    Level().Cleared("Next");
    Saver().Flush();
    EXPECT_TRUE(FileExists());
    EXPECT_EQ(Core().GetLoad(1), 1);

    Level().CollectedOres = Level().TotalOres;  // all three stars
    Level().Cleared("Next");
    EXPECT_TRUE(Level().isCleared);
    EXPECT_EQ(Core().GetLoad(1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LevelLoad"), "00");
}

TEST_F(SaveTest, ALoadFlagOfZeroNeverReadsTheFile) {
    StartOnPlanet();
    Dig(0, 30);
    Level().Cleared("BonusLevel");  // saved with the flag at 1
    Saver().Flush();
    const std::string dugFile = FileText();
    Core().UpdateLoad(1, 0);

    LogCapture log;
    Revisit();
    EXPECT_FALSE(log.Contains("Load complete"));
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf());
    SaveData fresh = Saver().Collect();
    SaveData dug;
    ReadSaveData(dugFile, dug);
    EXPECT_NE(fresh.digChuckDatas[0].dug, dug.digChuckDatas[0].dug);  // the baked soil

    app().SetFocus(false);  // the next save overwrites the old file
    EXPECT_NE(FileText(), dugFile);
    app().SetFocus(true);
}

TEST_F(SaveTest, NothingIsSavedWithoutTheCore) {
    GameSetup setup;
    setup.headless = true;
    setup.adsMode = "scripted";
    RegisterGameScenes(setup, [] { return LocalDateTime{2024, 5, 10, 9, 30, 0}; });
    SceneManager::LoadScene(1);
    app().StepFrames(Frames(0.3f));
    ASSERT_NE(ChunkManager::Instance(), nullptr);
    ASSERT_EQ(GameCore::Instance(), nullptr);
    Saver().SaveJsonData();
    app().SetFocus(false);
    app().SetFocus(true);
    app().Quit();
    EXPECT_FALSE(FileExists());
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
}

TEST_F(SaveTest, APieceFlyingIntoAStackIsNotSavedAsLoose) {
    StartOnPlanet();
    app().StepFrames(Frames(2.0f));  // the loose pieces land
    Ore* landed = nullptr;
    for (Ore* piece : FindObjectsOfType<Ore>())
        if (piece->landed() && !piece->isStacked) landed = piece;
    ASSERT_NE(landed, nullptr);
    const std::size_t loose = Saver().Collect().oreSaveDatas.size();
    GameObject* anchor = GameObject::Create("StackAnchor");
    ASSERT_TRUE(landed->Stack(&anchor->transform(), Vec3(0.0f)));
    ASSERT_TRUE(landed->inFlight());
    EXPECT_EQ(Saver().Collect().oreSaveDatas.size(), loose - 1);
}

TEST_F(SaveTest, UsedPadsStayGoneAfterARestore) {
    StartOnPlanet();
    PowerUpsManager& pads = *Saver().powerUps;
    // Two pads of our own in place of the planet's.
    for (Transform* child : std::vector<Transform*>(pads.transform().children()))
        DestroyImmediate(child->gameObject());
    // Two pads as the editor lists them; the second is used (pads destroy themselves).
    for (const char* name : {"Magnet", "GunBoost"}) GameObject::Create(name, &pads.transform());
    pads.Init();
    Destroy(pads.powerUps[1].Get());
    app().StepFrames(1);
    EXPECT_EQ(pads.Save(), (std::vector<bool>{true, false}));

    // Restoring into a level with both pads standing removes the used one only.
    GameObject* used = GameObject::Create("GunBoost", &pads.transform());
    pads.powerUps[1] = used;
    SaveData file;
    file.PowerUps = {true, false};
    EXPECT_TRUE(pads.Load(file.PowerUps));
    app().StepFrames(1);
    EXPECT_TRUE(pads.powerUps[0]);
    EXPECT_FALSE(pads.powerUps[1]);
}

TEST_F(SaveTest, APlayedPlanetSurvivesARevisitFieldByField) {
    StartOnPlanet();
    for (std::size_t k = 0; k < 3; ++k) Dig(k, 40 + 10 * static_cast<int>(k));
    Dig(0, 40);                      // some tiles twice: dug out, their ore freed
    app().StepFrames(Frames(3.0f));  // freed pieces fall and settle

    // Stack six landed pieces, then sell some of them at the station.
    auto* stack = dynamic_cast<Stacker*>(Level().stacker.component());
    ASSERT_NE(stack, nullptr);
    for (Ore* piece : FindObjectsOfType<Ore>())
        if (stack->count() < 6 && piece->landed() && !piece->isStacked)
            stack->AddToStack(piece, false);
    app().StepFrames(Frames(1.0f));
    const int carried = stack->count();  // the six and any the stack took by itself
    ASSERT_GE(carried, 6);
    DropPoint* station = FindObjectOfType<DropPoint>();
    ASSERT_NE(station, nullptr);
    Rigidbody* body = Level().player->rb.Get();
    ASSERT_NE(body, nullptr);
    const Vec3 home = body->transform().position();
    const auto* zone = station->GetComponent<BoxCollider>();
    body->transform().SetPosition(station->transform().TransformPoint(zone->center()));
    for (int f = 0; f < 10 && stack->count() > carried / 2; ++f) app().StepFrames(1);
    body->transform().SetPosition(home);
    body->SetVelocity(Vec3(0.0f));
    app().StepFrames(Frames(3.0f));  // the sold pieces pay in, the bills rest on the pile
    ASSERT_GT(stack->count(), 0);
    ASSERT_LT(stack->count(), carried);
    auto* gears = dynamic_cast<Gears*>(Level().gears.component());
    ASSERT_NE(gears, nullptr);
    ASSERT_GT(gears->GetCashData().objects, 0);

    // Crack the first dig object through a whole part and into the next.
    std::vector<DigObjects*> rocks = FindObjectsOfType<DigObjects>();
    ASSERT_FALSE(rocks.empty());
    for (int k = 0; k < 5; ++k) rocks[0]->RemovePart();
    std::vector<CashObject*> banks = FindObjectsOfType<CashObject>();
    ASSERT_FALSE(banks.empty());
    banks[0]->SetState(1);
    app().StepFrames(Frames(2.0f));
    Level().SetBombs(2);
    Level().SetBonusVisited(true);
    Level().UpdateCash(1234);
    Level().SuckerLevel = 2;
    ASSERT_GT(Level().GetProgress(), 0);

    const SaveData before = Saver().Collect();
    EXPECT_EQ(before.digObjDatas[0].Part, 1);
    EXPECT_EQ(before.digObjDatas[0].Crack, 1);
    EXPECT_EQ(before.cashObjStates[0], 1);
    EXPECT_EQ(static_cast<int>(before.playerStacker.size()), stack->count());
    const int cash = Level().Cash();
    app().SetFocus(false);
    app().SetFocus(true);

    LogCapture log;
    Revisit();
    EXPECT_TRUE(log.Contains("Load complete"));
    EXPECT_FALSE(log.Contains("restored only as far"));
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf());
    ExpectSameState(before, Saver().Collect(), 1e-5f);
    EXPECT_EQ(Level().Cash(), cash);
    EXPECT_EQ(Level().SuckerLevel, 2);
    EXPECT_EQ(Level().GetBombs(), 2);
    EXPECT_TRUE(Level().bonusVisited);
    // Markers of dug-out tiles do not come back.
    const DigChunk& chunk = Chunk(0);
    for (int i = 0; i < chunk.tileCount(); ++i)
        if (chunk.dug[i] <= 0.0f) {
            EXPECT_FALSE(chunk.VerCol[i]) << "tile " << i;
        }
}

}  // namespace
}  // namespace siphon
