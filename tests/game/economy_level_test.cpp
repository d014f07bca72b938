/*
 * Plays the economy of a level through ChunkManager: collecting ore, earning stars, spending
 * bombs, paying currencies, clamping stored upgrades, waking chunks and leaving for another scene.
 * Collected pieces are measured against TotalOres; crossing a share lights a star on the canvas,
 * pays cash and, through the core and the saver, reaches PlayerPrefs. Many tests therefore check
 * the same event in the level, on the canvas and in the store. Star saves need a Flush before they
 * can be read back, and fades, counters and scene changes need frames. The last two tests leave
 * out the progression core to show what then stays unsaved.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/DigChunk.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"
#include "tests/game/save_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

// Starts each test on a planet whose ore count is set to 100, so that one piece is one percent and
// the star thresholds read as 50, 75 and 98 pieces.
class LevelTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
        Level().TotalOres = 100;
    }
    GameCanvas& Canvas() { return *Level().gameCanvas; }
    // Reads the star's object on the canvas, which is what the player sees, not the stored count.
    bool StarOn(int k) { return Canvas().Stars[static_cast<size_t>(k)]->activeSelf(); }
    // The count keeps growing over the life of the audio source, so tests compare it with a
    // reading taken beforehand.
    int OneShots() { return Level().audioManager->audioSource->oneShotCount(); }
};

// Setting CollectedOres directly passes over the star checks, so piece 98 crosses all three
// thresholds at once. Each star must still give its own reward and sound, and none may be skipped.
TEST_F(LevelTest, OnePieceCanEarnEveryStar) {
    Level().CollectedOres = 97;
    const int cash = Level().Cash();
    const int sounds = OneShots();
    Level().SpawnOre(0, Vec3(0.0f), true);
    test::Saver().Flush();  // the stars are stored once the file holding their progress is
    EXPECT_TRUE(StarOn(0));
    EXPECT_TRUE(StarOn(1));
    EXPECT_TRUE(StarOn(2));
    EXPECT_EQ(Level().Cash(), cash + 200);
    EXPECT_EQ(Core().UnlockedLevel, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevel", 0), 2);
    // One digit per planet, indexed by planet number: position 0 is unused here and planet 1 has
    // its three stars.
    EXPECT_EQ(PlayerPrefs::GetString("Stars"), "03");
    EXPECT_EQ(Analytics().Count("MissionComplete"), 1);
    EXPECT_TRUE(Level().Crown->activeSelf());
    EXPECT_FLOAT_EQ(Canvas().ProgressFill->fillAmount, 0.98f);
    EXPECT_EQ(OneShots(), sounds + 3);  // one star sound each
    // Without a save manager yet, the star saves still keep the currencies.
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), Level().Cash());

    Level().SpawnOre(0, Vec3(0.0f), true);  // nothing is earned twice
    EXPECT_EQ(Level().Cash(), cash + 200);
    EXPECT_EQ(Analytics().Count("MissionComplete"), 1);
}

// The steps sit on both sides of each threshold, so a star that comes one piece early or late is
// caught.
TEST_F(LevelTest, StarsComeOneByOneAtTheirThresholds) {
    const struct {
        int collectedAfter;
        int stars;
    } steps[] = {{49, 0}, {50, 1}, {74, 1}, {75, 2}, {97, 2}, {98, 3}};
    int collected = 0;
    for (const auto& s : steps) {
        while (collected < s.collectedAfter) {
            // The alternating flag sends pieces to the dig and the break counter in turn; the two
            // must still add up to every piece collected.
            Level().SpawnOre(1, Vec3(0.0f), collected % 2 == 0);
            ++collected;
        }
        EXPECT_EQ(StarOn(0) + StarOn(1) + StarOn(2), s.stars) << "after " << collected;
        // The canvas shows a star at once, but GetStar is read after the flush, when the save has
        // gone through.
        test::Saver().Flush();
        EXPECT_EQ(Core().GetStar(1), s.stars);
    }
    EXPECT_EQ(Level().CollectDigOres + Level().CollectBreakOres, 98);
}

TEST_F(LevelTest, StarsOfPlanetOneComeAtTheFirstPieceOverEachShare) {
    // Planet 1 holds 639 pieces: half is 319.5, three quarters 479.25 and
    // 98 % 626.22, so the stars come with pieces 320, 480 and 627.
    Level().TotalOres = 639;
    // Each threshold is tested one piece short and then on the spot. Rounding to whole percents
    // would fail the short ones: 319, 479 and 626 of 639 are 49.9, 74.96 and 97.97 percent, which
    // would become 50, 75 and 98.
    const struct {
        int collected;
        int stars;
    } steps[] = {{319, 0}, {320, 1}, {479, 1}, {480, 2}, {626, 2}, {627, 3}};
    int collected = 0;
    for (const auto& s : steps) {
        while (collected < s.collected) {
            Level().SpawnOre(0, Vec3(0.0f), true);
            ++collected;
        }
        EXPECT_EQ(StarOn(0) + StarOn(1) + StarOn(2), s.stars) << "after " << collected;
    }
}

// Loading 80 of 100 pieces passes two thresholds, but it only restores the display: no cash, no
// sound, no unlock and nothing written to the store. Otherwise every reload would pay the stars
// again.
TEST_F(LevelTest, RestoredLevelShowsStarsWithoutRewards) {
    const int cash = Level().Cash();
    const int sounds = OneShots();
    Level().LoadProgress(80);
    EXPECT_TRUE(StarOn(0));
    EXPECT_TRUE(StarOn(1));
    EXPECT_FALSE(StarOn(2));
    // The shine beside each earned star shows too.
    EXPECT_TRUE(Canvas().Stars[1]->transform().parent()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(Level().Cash(), cash);
    EXPECT_EQ(OneShots(), sounds);
    EXPECT_FALSE(PlayerPrefs::HasKey("Stars"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
    EXPECT_EQ(Core().UnlockedLevel, 1);

    Level().SpawnOre(0, Vec3(0.0f), true);  // 81: the restored stars are not earned again
    EXPECT_EQ(Level().Cash(), cash);
}

// With no coin panel to show, the third star still counts and the joystick has to stay active, or
// the player could no longer steer.
TEST_F(LevelTest, WithoutACoinPanelTheThirdStarLeavesTheJoystick) {
    ASSERT_TRUE(Level().player && Level().player->joystick);
    Canvas().CoinPanel = nullptr;
    Level().CollectedOres = 97;
    Level().SpawnOre(2, Vec3(0.0f), false);
    EXPECT_TRUE(Level().StarShown(2));
    EXPECT_TRUE(Level().player->joystick->gameObject()->activeSelf());
}

// With a total of zero there is no share to compute: in floating point 1 / 0 is infinite and would
// pass every threshold. The level logs the case and lights nothing.
TEST_F(LevelTest, LevelWithoutOreShowsNoProgress) {
    Level().TotalOres = 0;
    LogCapture log;
    Level().SpawnOre(0, Vec3(0.0f), true);
    EXPECT_FALSE(StarOn(0));
    EXPECT_TRUE(log.Contains("counts no ore"));
}

// SpawnBomb returns the remaining stock as text for the counter. Using the last bomb hides the
// button, and a further call must neither take the stock below zero nor return anything but "0".
TEST_F(LevelTest, SpawnBombWithOneBombLeavesNone) {
    Level().AddBomb();
    EXPECT_TRUE(Canvas().BombButton->activeSelf());
    EXPECT_EQ(Canvas().BombCount->text, "1");
    const int sounds = OneShots();
    EXPECT_EQ(Level().SpawnBomb(), "0");
    EXPECT_EQ(Level().GetBombs(), 0);
    EXPECT_FALSE(Canvas().BombButton->activeSelf());
    EXPECT_EQ(OneShots(), sounds + 1);
    auto calls = Level().audioManager->audioSource->RecentCalls();
    EXPECT_FLOAT_EQ(calls.back().volume, 0.25f);

    LogCapture log;
    EXPECT_EQ(Level().SpawnBomb(), "0");  // a late tap makes nothing
    EXPECT_EQ(Level().GetBombs(), 0);
    EXPECT_TRUE(log.Contains("no bombs in stock"));
}

// A negative stock from a save becomes 0. SetBombButton changes the visibility alone; the two
// bombs stay in stock.
TEST_F(LevelTest, BombStockFromASaveShowsOnlyWhenThereIsOne) {
    Level().SetBombs(0);
    EXPECT_FALSE(Canvas().BombButton->activeSelf());
    Level().SetBombs(-3);
    EXPECT_EQ(Level().GetBombs(), 0);
    Level().SetBombs(2);
    EXPECT_TRUE(Canvas().BombButton->activeSelf());
    EXPECT_EQ(Canvas().BombCount->text, "2");
    Level().SetBombButton(false);
    EXPECT_FALSE(Canvas().BombButton->activeSelf());
    Level().SetBombButton(true);
    EXPECT_TRUE(Canvas().BombButton->activeSelf());
}

TEST_F(LevelTest, UpgradeMarkerFollowsWhatCashCanBuy) {
    GameObject* marker = Level().UpgradeHighLight.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());
    // UpdateCash takes a difference, not a new total, so subtracting the current cash lands on
    // exactly 20. One less must put the marker out again.
    Level().UpdateCash(20 - Level().Cash());  // the first speed level's price
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(Level().UpHLanim->isPlaying());
    Level().UpdateCash(-1);
    EXPECT_FALSE(marker->activeSelf());
    // A capped ability does not light it, however much cash there is.
    Level().SpeedLevel = Level().MaxSpeedLevel + 1;
    Level().SuckerLevel = Level().MaxSuckerLevel + 1;
    Level().StackerLevel = Level().MaxStackerLevel + 1;
    Level().UpdateCash(1000000);
    EXPECT_FALSE(marker->activeSelf());
}

// The short form keeps one decimal and rounds it: 1060 is 1.06 thousand and shows as 1.1K.
TEST_F(LevelTest, CurrenciesCountAndShowShort) {
    Level().UpdateCash(1500 - Level().Cash());
    app().StepFrames(test::Frames(1.0f));  // the counters roll up to what they are paid
    EXPECT_EQ(Canvas().CashText->text, "1.5K");
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));  // cash waits for the next save
    Level().UpdateCoins(1060 - Level().Coins());
    app().StepFrames(test::Frames(1.0f));
    EXPECT_EQ(Canvas().CoinsText->text, "1.1K");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 1060);  // coins are stored at once
}

TEST_F(LevelTest, FormulasApplyOnTheFirstFrame) {
    // Stored before the scene loads, because the level reads it while starting. Level 4 is just
    // within reach of a cap of 3, so it is not cut down.
    PlayerPrefs::SetInt("SuckerLevel", 4);
    SceneManager::LoadScene(1);
    app().StepFrames(1);
    EXPECT_FLOAT_EQ(Level().DiggerPower, 4.0f);  // one unit of power a level
    EXPECT_EQ(Level().MaxSuckerLevel, 3);        // planet 1's cap
}

// Levels read from the store come from a file that may be damaged or edited.
TEST_F(LevelTest, StoredUpgradeLevelsStayWithinWhatPlayCanReach) {
    // A copy, since the scene is loaded again below and the level it came from does not outlast
    // that.
    const LevelLimits limits = Level().levelLimits;
    // The highest level that can be reached with planets up to reach open: the largest cap among
    // them plus one, and never below 1. For caps 0, 3, 5 and reach 2 that is 6.
    auto top = [](const std::vector<int>& caps, int reach) {
        int best = 1;
        for (int p = 0; p <= reach && p < static_cast<int>(caps.size()); ++p)
            best = std::max(best, caps[static_cast<size_t>(p)] + 1);
        return best;
    };
    // The bound follows the unlocked planets, not the current one, because levels bought farther
    // out are kept after flying back.
    Core().UnlockedLevel = 3;  // planets 1 to 3 are open; the player is on planet 1
    struct Case {
        const char* key;
        int ChunkManager::*level;
        int stored;
        int expected;
    };
    const int speedTop = top(limits.pSpeedLimits, 3);
    // If planet 3 allowed no more than planet 1, the speed cases could not tell which of the two
    // planets sets the bound.
    ASSERT_GT(speedTop, top(limits.pSpeedLimits, 1)) << "planet 3 must allow more speed";
    const Case cases[] = {
        {"StackerLevel", &ChunkManager::StackerLevel, -5, 1},
        {"SuckerLevel", &ChunkManager::SuckerLevel, 0, 1},
        {"SpeedLevel", &ChunkManager::SpeedLevel, 1000000, speedTop},
        {"W1Level", &ChunkManager::W1Level, INT_MIN, 1},
        {"AMStackerLevel", &ChunkManager::AMStackerLevel, INT_MAX, top(limits.amStackLimits, 3)},
        // Bought on planet 3, then flown back to planet 1: kept.
        {"SpeedLevel", &ChunkManager::SpeedLevel, speedTop, speedTop},
        {"SuckerLevel", &ChunkManager::SuckerLevel, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        PlayerPrefs::SetInt(c.key, c.stored);
        LogCapture log;
        SceneManager::LoadScene(1);
        app().StepFrames(1);
        EXPECT_EQ(Level().*c.level, c.expected);
        // The message must appear exactly when the stored value was changed; a legal level passes
        // silently.
        EXPECT_EQ(log.Contains(std::string("Stored \"") + c.key + "\" " + std::to_string(c.stored) +
                               " is outside"),
                  c.stored != c.expected);
        // Puts the key back to a legal level, so the next case sees its own value as the only odd
        // one.
        PlayerPrefs::SetInt(c.key, 1);
    }
    // The stack's capacity follows the clamped level, never a negative one.
    PlayerPrefs::SetInt("StackerLevel", -5);
    SceneManager::LoadScene(1);
    app().StepFrames(1);
    auto* stack = dynamic_cast<Stacker*>(Level().stacker.Get());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->MaxCount, Level().CoefData.P_StackerCountCoef.GetGeneratedValue(1, 10, 0));
}

// The current chunk comes with the set of chunks that should be awake. Those in both the old and
// the new set are left alone, newcomers are woken and the rest put to sleep. The number of running
// coroutines is the witness that nobody was woken twice.
TEST_F(LevelTest, SameNeighbourhoodAgainWakesAndSleepsNothing) {
    std::vector<Ref<DigChunk>> chunks;
    for (const char* name : {"0:0:0", "1:0:0", "2:0:0", "3:0:0"})
        chunks.push_back(GameObject::Create(name)->AddComponent<DigChunk>());
    auto* a = chunks[0].Get();
    auto* b = chunks[1].Get();
    auto* c = chunks[2].Get();
    auto* d = chunks[3].Get();

    Level().ChangeChunck({chunks[0], chunks[1], chunks[2]}, a);
    EXPECT_TRUE(a->IsActive() && b->IsActive() && c->IsActive());
    EXPECT_TRUE(a->loaded && b->loaded && c->loaded);
    const size_t tasks = World::Get().RunningCoroutines();

    Level().ChangeChunck({chunks[1], chunks[0], chunks[2]}, b);  // same set, other order
    EXPECT_EQ(World::Get().RunningCoroutines(), tasks);          // no chunk woken a second time
    EXPECT_EQ(Level().LoadedChunks.size(), 3u);
    EXPECT_TRUE(a->IsActive() && b->IsActive() && c->IsActive());
    EXPECT_EQ(Level().GetCurChunk(), b);

    // The third chunk is in both sets and stays awake, the first two drop out and the fourth comes
    // in, which leaves two entries.
    Level().ChangeChunck({chunks[2], chunks[3]}, d);
    EXPECT_FALSE(a->IsActive() || a->loaded);
    EXPECT_FALSE(b->IsActive() || b->loaded);
    EXPECT_TRUE(c->IsActive() && d->IsActive() && d->loaded);
    EXPECT_EQ(Level().LoadedChunks.size(), 2u);
}

// LoadedChunks keeps one entry per load, duplicates included, and so works as a use count: the
// first unload takes one entry away, and the chunk sleeps when the last is gone.
TEST_F(LevelTest, ChunksLoadedTwiceSleepAfterTheLastUnload) {
    DigChunk* chunk = GameObject::Create("0:0:1")->AddComponent<DigChunk>();
    Level().LoadChunk(chunk);
    Level().LoadChunk(chunk);
    EXPECT_EQ(Level().LoadedChunks.size(), 2u);
    Level().UnloadChunk(chunk);
    EXPECT_TRUE(chunk->IsActive());
    Level().UnloadChunk(chunk);
    EXPECT_FALSE(chunk->IsActive());
    EXPECT_FALSE(chunk->loaded);
}

TEST_F(LevelTest, BonusVisitedRemovesTheGate) {
    GameObject* gate = GameObject::Create("BonusEntry");
    Level().bonusEntry = gate;
    // The Ref turns false once its object is destroyed, so it can be asked afterwards where the
    // raw pointer must not be touched.
    Ref<GameObject> gateRef(gate);
    Level().SetBonusVisited(true);
    app().StepFrames(1);
    EXPECT_TRUE(Level().bonusVisited);
    EXPECT_FALSE(gateRef);
}

// The fossil is moved under fossilPoint and its scale goes from 3 to 1 at once. The banner and the
// fossil itself stay for about four seconds and are then gone, which the Ref can still tell.
TEST_F(LevelTest, FoundFossilMovesToItsHolderAndTheBannerGoes) {
    GameObject* fossil = GameObject::Create("Fossil");
    fossil->transform().SetLocalScale(Vec3(3.0f));
    Ref<GameObject> fossilRef(fossil);
    Level().ArtifactCollected(fossil);
    EXPECT_EQ(fossil->transform().parent(), &Level().fossilPoint->transform());
    EXPECT_EQ(fossil->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(Level().fossilHighlight->activeSelf());
    app().StepFrames(Frames(4.1f));
    EXPECT_FALSE(Level().fossilHighlight->activeSelf());
    EXPECT_FALSE(fossilRef);
}

// Cash is stored at the moment of leaving, not on arrival. The two waits enclose the three
// seconds: at 2.9 the old scene is still active, at 3.1 the next one is.
TEST_F(LevelTest, LeavingForTheNextPlanetSavesMutesAndLoadsAfterThreeSeconds) {
    Level().CollectedOres = 98;
    Level().UpdateCash(321 - Level().Cash());
    Core().UpdateLevel(1);
    Level().Cleared("Next");
    EXPECT_FALSE(Level().gameCanvas->GamePanel->activeSelf());
    EXPECT_TRUE(Level().isCleared);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash", -1), 321);
    app().StepFrames(Frames(2.9f));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    app().StepFrames(Frames(0.2f));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
    EXPECT_EQ(Core().MissionID, 2);
}

// The test above clears the planet with 98 pieces and "Next". Here 99 pieces are not enough, so it
// is the destination that decides.
TEST_F(LevelTest, SideLevelExitBelowTheLastStarIsNotCleared) {
    Level().CollectedOres = 99;
    Level().Cleared("BonusLevel");
    EXPECT_FALSE(Level().isCleared);  // only a plain launch clears a planet
}

// The fade also switches interactable, so buttons at alpha 0 take no presses. Both directions are
// done within 0.3 seconds.
TEST_F(LevelTest, GamePanelButtonsFadeWhileAStationIsOpen) {
    Level().SetGPButton(false);
    app().StepFrames(Frames(0.3f));
    auto* group = Canvas().GamePanelButtons->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    Level().SetGPButton(true);
    app().StepFrames(Frames(0.3f));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
}

// A level scene on its own: it plays, but nothing reaches the progression.
class LoneLevelTest : public GameTest {};

TEST_F(LoneLevelTest, WithoutTheCoreNothingIsSaved) {
    GameSetup setup;
    // The scenes are registered by hand with an empty clock, and scene 1 is loaded directly, so no
    // core is there to receive progress.
    RegisterGameScenes(setup, [] { return LocalDateTime{}; });
    SceneManager::LoadScene(1);
    app().StepFrames(2);
    ChunkManager& level = Level();
    EXPECT_FALSE(level.isLoaded);
    level.TotalOres = 10;
    level.CollectedOres = 9;
    // The tenth of ten pieces passes every threshold: the stars show in the level, but no key may
    // appear in the store.
    level.SpawnOre(0, Vec3(0.0f), true);
    EXPECT_TRUE(level.StarShown(2));
    EXPECT_FALSE(PlayerPrefs::HasKey("Stars"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
    EXPECT_FALSE(PlayerPrefs::HasKey("UnlockedLevel"));
}

// A level flagged isDungean takes no part in the economy: it reads no save, its marker stays dark
// and collected ore is not counted.
TEST_F(LoneLevelTest, ADungeonLoadsNothingAndItsMarkerStays) {
    ChunkManager* level = nullptr;
    GameObject* marker = nullptr;
    {
        World::BuildScope scope;
        marker = GameObject::Create("Marker");
        marker->SetActive(false);
        level = GameObject::Create("ChunkManager")->AddComponent<ChunkManager>();
        level->isDungean = true;
        level->UpgradeHighLight = marker;
        level->CoefData = GameCoef::Fallback();
        // The speed cap is far away and the cash below is plentiful, so a marker that stays dark
        // is due to the flag and not to a cap or a price.
        level->MaxSpeedLevel = 100;
    }
    app().StepFrames(Frames(0.5f));
    level->UpdateCash(10000000);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(level->isLoaded);
    level->TotalOres = 1;
    level->SpawnOre(0, Vec3(0.0f), true);
    EXPECT_EQ(level->CollectedOres, 0);
}

}  // namespace
}  // namespace siphon
