// The rocket pad on the real planet scenes: the map of planets, the side-level
// offers in rotation, launches and revisits, and the base area.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"
#include "game/worlds/PlanetUIElement.h"
#include "game/worlds/Rocket.h"
#include "game/worlds/ShipArea.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

// Drives the rocket pad by calling its trigger and button methods directly on a started planet,
// then judges the outcome by the launched flag, the current level and the index of the active
// scene. StartOn comes first in each test, because it stores the progress, starts the game and
// finds the rocket and player that the helpers use. A launch changes the current level at once but
// the scene only about three seconds later, so tests step frames in between. Tests with several
// cases, or a restart, call TearDown and SetUp themselves; the framework's own TearDown then ends
// the last fresh setup.
class RocketPad : public test::GameTest {
  protected:
    /// Starts the game on `planet` with planets up to `unlocked` open and these stars.
    void StartOn(int planet, int unlocked, const std::string& stars = "0") {
        prefs::kCurLevel.Set(planet);
        prefs::kUnlockedLevel.Set(unlocked);
        // One digit per planet, indexed by planet number, with slot 0 as filler: "0321111" gives
        // planet 1 three stars, planet 2 two and planet 6 one.
        prefs::kStars.Set(stars);
        StartOnPlanet();
        ASSERT_NE(ChunkManager::Instance(), nullptr);
        rocket = dynamic_cast<Rocket*>(Level().pad.component());
        ASSERT_NE(rocket, nullptr) << "the planet has no rocket pad";
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->CompareTag("Player")) player = c;
        ASSERT_NE(player, nullptr);
    }

    // Planets count from 1 and children from 0, so this relies on the entries standing in planet
    // order.
    PlanetUIElement* Entry(int planet) const {
        return rocket->PlanetSet->transform()
            .GetChild(planet - 1)
            ->gameObject()
            ->GetComponent<PlanetUIElement>();
    }
    // Looks at the whole parent chain, so a button that is switched on inside a closed map counts
    // as hidden, as does an empty reference.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    int StarsShown(int planet) const {
        int n = 0;
        for (const Ref<GameObject>& s : Entry(planet)->Stars) n += Shown(s);
        return n;
    }
    /// The first-star threshold, as digging would reach it.
    void EarnFirstStar() {
        // Sets the counters by hand instead of digging. The collected count is written after the
        // first spawn, overwriting whatever that did to it, so the second spawn runs with 50 of
        // 100 collected.
        Level().TotalOres = 100;
        Level().SpawnOre(0, Vec3(0.0f, 50.0f, 0.0f), true);
        Level().CollectedOres = 50;
        Level().SpawnOre(0, Vec3(0.0f, 50.0f, 0.0f), true);
    }

    Rocket* rocket = nullptr;
    Collider* player = nullptr;
};

TEST_F(RocketPad, TheMapOfTenPlanetsFromTheFirstAndFromTheLast) {
    struct Case {
        int planet, unlocked;
        const char* stars;
        // The expected position is (planet - 1) / 10: 0 for planet 1, 5/10 for planet 6 and 9/10
        // for planet 10.
        float scroll;
    };
    // Planet 6 has earned its first star: the play button of planet 7 shows.
    for (Case c :
         {Case{1, 1, "0", 0.0f}, Case{6, 7, "0321111", 0.5f}, Case{10, 10, "03210000001", 0.9f}}) {
        SCOPED_TRACE("planet " + std::to_string(c.planet));
        StartOn(c.planet, c.unlocked, c.stars);
        rocket->OnTriggerEnter(player);
        EXPECT_TRUE(Shown(rocket->MapUI));
        EXPECT_NEAR(rocket->slider->verticalNormalizedPosition(), c.scroll, 1e-3f);
        ASSERT_EQ(rocket->PlanetSet->transform().childCount(), 10);
        for (int p = 1; p <= 10; ++p) {
            SCOPED_TRACE("entry " + std::to_string(p));
            PlanetUIElement* e = Entry(p);
            EXPECT_EQ(e->Level->text, std::to_string(p));
            EXPECT_EQ(Shown(e->YAH), p == c.planet);
            // An open planet ahead can be revisited too: on planet 6 with 7 open, entry 7 has both
            // this button and the play button.
            EXPECT_EQ(Shown(e->RevisitButton), p <= c.unlocked && p != c.planet);
            EXPECT_EQ(Shown(e->Unlocked), p <= c.unlocked);
            EXPECT_EQ(Shown(e->PlayButton), p == c.planet + 1 && c.unlocked > c.planet);
            const std::string stars = c.stars;
            // A string that ends before this planet means no stars, so "0" gives none to any
            // entry.
            const int earned = p < static_cast<int>(stars.size()) ? stars[p] - '0' : 0;
            EXPECT_EQ(StarsShown(p), p <= c.unlocked ? earned : 0);
        }
        // The next planet's play button waits for the first star; the last
        // planet has no next entry to bind.
        EXPECT_EQ(static_cast<bool>(rocket->NextButton), c.planet < 10);
        if (rocket->NextButton) {
            EXPECT_EQ(rocket->NextButton->interactable, c.unlocked > c.planet);
        }
        // Opened, the list shows where the player is and where the road goes.
        const Rect view = rocket->slider->GetComponent<RectTransform>()->ScreenRect();
        // Only the centre has to lie in the view, so an entry cut off at the edge still passes.
        auto inView = [&view](const Ref<GameObject>& o) {
            return view.Contains(o->GetComponent<RectTransform>()->ScreenRect().center());
        };
        EXPECT_TRUE(inView(Entry(c.planet)->YAH));
        if (c.planet < 10) {
            // The place is checked even while the button is hidden, as on planet 1 with nothing
            // further open.
            EXPECT_TRUE(inView(Entry(c.planet + 1)->PlayButton));
        }
        // Every revisit button shown counts one impression per opening.
        EXPECT_EQ(Analytics().Count("rvImpression"), 2 + (c.unlocked - 1))
            << "freeGoldCoin and cashBonus at the level's start, and one per revisit button";
        rocket->OnTriggerExit(player);
        EXPECT_FALSE(Shown(rocket->MapUI));
        // Each case needs its own run, since the impression count above is the total since the
        // start.
        TearDown();
        SetUp();
    }
}

TEST_F(RocketPad, TheFirstStarMakesThePlayButtonUsableAtOnceAndShowsItAtTheNextOpening) {
    StartOn(1, 1);
    rocket->OnTriggerEnter(player);
    // The star is earned while the map is open, which separates the button's usable state, changed
    // at once, from its visibility, refreshed on opening.
    EarnFirstStar();
    EXPECT_EQ(Core().UnlockedLevel, 2);
    ASSERT_TRUE(rocket->NextButton);
    EXPECT_TRUE(rocket->NextButton->interactable);
    EXPECT_FALSE(Shown(Entry(2)->PlayButton)) << "entries refresh when the map opens";
    rocket->OnTriggerExit(player);
    rocket->OnTriggerEnter(player);
    EXPECT_TRUE(Shown(Entry(2)->PlayButton));
    EXPECT_TRUE(Shown(Entry(2)->Unlocked));
}

TEST_F(RocketPad, OffersRotateFromAnAbsentCounterAndATakenSideLevelLaunchesStraightOn) {
    // Planet 2 is already open, so the launch at the end is not refused for want of a star.
    StartOn(1, 2);
    struct Case {
        const char* location;
        Ref<GameObject> Rocket::*panel;
    };
    // The cycle is four offers long, with the dungeon in every second place; the fifth case shows
    // it wrapping round to the first.
    const Case rotation[] = {{"playBonus2Level", &Rocket::Bonus2},
                             {"playDungeonLevel", &Rocket::Dungeon},
                             {"playBonusLevel", &Rocket::Bonus},
                             {"playDungeonLevel", &Rocket::Dungeon},
                             {"playBonus2Level", &Rocket::Bonus2}};
    rocket->OnTriggerEnter(player);
    int counter = 1;
    for (const Case& c : rotation) {
        SCOPED_TRACE(c.location);
        rocket->TryNext();
        // A counter never stored reads as 1, so the first offer leaves 2 and the fifth leaves 6.
        EXPECT_EQ(prefs::kBonusCounter.Get(), ++counter);
        EXPECT_FALSE(Shown(rocket->Map));
        EXPECT_TRUE(Shown(rocket->*c.panel));
        const AnalyticsEvent* shown = Analytics().Last("rvImpression");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::get<std::string>(*shown->params.Find("location")), c.location);
        (rocket->*c.panel)->SetActive(false);
    }

    // With the side level taken, the same call skips the offers and launches, and the counter
    // stays at 6.
    Level().SetBonusVisited(true);
    rocket->TryNext();
    EXPECT_EQ(prefs::kBonusCounter.Get(), counter) << "no offer, no count";
    EXPECT_TRUE(rocket->launched());
    EXPECT_EQ(Core().CurLevel, 2);
}

TEST_F(RocketPad, AWatchedOfferFliesOnAndTheTakenSideLevelHoldsAcrossARestart) {
    StartOn(1, 2);
    Ads().rewardedReady = true;
    rocket->OnTriggerEnter(player);
    rocket->TryNext();
    ASSERT_TRUE(Shown(rocket->Bonus2));
    rocket->Bonus2Level();
    ASSERT_TRUE(Ads().rewardedOpen());
    Ads().FinishRewarded(true);
    EXPECT_TRUE(rocket->launched());
    EXPECT_TRUE(Level().bonusVisited);
    // The current level moves on before the bonus scene loads, so coming back from it lands on
    // planet 2.
    EXPECT_EQ(Core().CurLevel, 2);
    // The bonus level loads; the planet the player comes back to is already 2.
    app().StepFrames(Frames(4.0f));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), kMaxLevel + 3);

    TearDown();  // quit, and start again on planet 1
    SetUp();
    // The launch stored planet 2, so the progress is set back to planet 1; the visited mark is not
    // set here and has to come from that planet's save.
    StartOn(1, 2);
    EXPECT_TRUE(Level().bonusVisited) << "saved with the planet";
    rocket->TryNext();
    EXPECT_TRUE(rocket->launched()) << "a planet whose side level was taken launches straight on";
    // The single offer of the first run took the counter from 1 to 2; it outlasts the restart, and
    // the straight launch adds nothing.
    EXPECT_EQ(prefs::kBonusCounter.Get(), 2);
}

TEST_F(RocketPad, ALaunchBeforeTheFirstStarIsRefused) {
    StartOn(1, 1);
    rocket->Next();
    rocket->DungeonLevelClear();
    EXPECT_FALSE(rocket->launched());
    EXPECT_EQ(Core().CurLevel, 1);
    EXPECT_TRUE(Level().player->gameObject()->activeSelf());
    // Waits beyond the three-second launch delay, so a scene change queued in spite of the refusal
    // would show.
    app().StepFrames(Frames(3.5f));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

TEST_F(RocketPad, ALaunchMarksThePlanetClearedOnlyFromNinetyEightPercent) {
    // Both sides of the limit launch alike, as planet 2 is open; only the cleared mark differs.
    for (int collected : {98, 97}) {
        SCOPED_TRACE(std::to_string(collected) + " of 100");
        StartOn(1, 2, "01");
        Level().TotalOres = 100;
        Level().CollectedOres = collected;
        rocket->Next();
        EXPECT_TRUE(rocket->launched());
        EXPECT_EQ(Level().isCleared, collected >= 98);
        EXPECT_FALSE(Level().player->gameObject()->activeSelf());
        EXPECT_EQ(Core().CurLevel, 2);
        TearDown();
        SetUp();
    }
}

TEST_F(RocketPad, TheLaunchArrivesOnTheNextPlanetWithTheUpgradesCashAndCoins) {
    StartOn(1, 1);
    EarnFirstStar();
    Level().UpdateCash(1234);
    Level().UpdateCoins(56);
    Level().UpgradeSucker(true);
    const int sucker = Level().SuckerLevel;
    // Starting planet 1 may already have sent this event, so the arrival is measured as a
    // difference of one.
    const int missionsBefore = Analytics().Count("MissionStarted");
    EXPECT_EQ(Analytics().Count("MissionComplete"), 1) << "sent at the first star";

    rocket->Next();
    ASSERT_TRUE(rocket->launched());
    // At 2.9 s the old scene is still active, at 3.9 s the new one is; the further half second
    // lets the arrival finish before the checks.
    app().StepFrames(Frames(2.9f));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1) << "the planet is left 3 s later";
    app().StepFrames(Frames(1.0f));
    ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
    app().StepFrames(Frames(0.5f));

    EXPECT_EQ(Core().CurLevel, 2);
    EXPECT_EQ(prefs::kCurLevel.Get(), 2);
    EXPECT_EQ(Level().Cash(), 1234);
    EXPECT_EQ(Level().Coins(), 56);
    EXPECT_EQ(Level().SuckerLevel, sucker);
    EXPECT_EQ(Core().MissionID, 2);
    EXPECT_EQ(Analytics().Count("MissionStarted"), missionsBefore + 1);
    const AnalyticsEvent* started = Analytics().Last("MissionStarted");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(std::get<std::string>(*started->params.Find("world")), "Planet 2");
    EXPECT_FALSE(Core().LoadingCanvas->activeSelf()) << "the cover lifts on arrival";
    bool planetShown = false;
    for (Text* t : FindObjectsOfType<Text>()) planetShown |= t->text == "Planet 2";
    EXPECT_TRUE(planetShown);
    EXPECT_EQ(Core().GetStar(1), 1) << "the star stays with the planet it was earned on";
}

TEST_F(RocketPad, ARevisitLaunchesOnlyWhenItsVideoIsWatched) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "cancelled");
        StartOn(3, 3, "0111");
        Ads().rewardedReady = true;
        rocket->LoadLevel(1);
        ASSERT_TRUE(Ads().rewardedOpen());
        Ads().FinishRewarded(watched);
        // A cancelled video must leave everything as it was: still on planet 3, with the player
        // active.
        EXPECT_EQ(rocket->launched(), watched);
        EXPECT_EQ(Core().CurLevel, watched ? 1 : 3);
        EXPECT_EQ(Level().player->gameObject()->activeSelf(), !watched);
        app().StepFrames(Frames(3.5f));
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), watched ? 1 : 3);
        TearDown();
        SetUp();
    }
}

TEST_F(RocketPad, LeavingTheBaseTwiceWithinSixSecondsAsksForOneInterstitialAfterTheSecond) {
    StartOn(1, 1);
    // Both the game's own flag and the ad service are ready, so only the wait can hold the ad
    // back.
    Core().interstitialReady = true;
    Ads().interstitialReady = true;
    auto* base = FindObjectOfType<ShipArea>();
    ASSERT_NE(base, nullptr);
    base->OnTriggerExit(player);
    app().StepFrames(Frames(3.0f));
    base->OnTriggerExit(player);
    // Now 8.8 s after the first exit but 5.8 s after the second: no ad yet means the second exit
    // restarted the wait. The next 0.4 s passes six seconds.
    app().StepFrames(Frames(5.8f));
    EXPECT_TRUE(Ads().interstitialsShown.empty());
    app().StepFrames(Frames(0.4f));
    EXPECT_EQ(Ads().interstitialsShown, std::vector<std::string>{"baseExit"});
    Ads().FinishInterstitial();
    // Long enough for a leftover wait from either exit to run out and show a second ad.
    app().StepFrames(Frames(7.0f));
    EXPECT_EQ(Ads().interstitialsShown.size(), 1u);
}

}  // namespace
}  // namespace siphon
