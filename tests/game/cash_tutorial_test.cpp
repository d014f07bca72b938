#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/automation/Spawner.h"
#include "game/core/PrefKeys.h"
#include "game/meta/CashTutorial.h"
#include "game/meta/Tut.h"
#include "game/meta/Tut2.h"
#include "game/meta/Tut3.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/BlackHole.h"
#include "tests/game/game_test_helpers.h"
#ifdef SIPHON_NAVIGATION
#include "game/automation/WorkerController.h"
#endif

namespace siphon {
namespace {

using test::Frames;

// The real planet 1; the cash is set by hand.
class CashTutorialTest : public test::GameTest {
  protected:
    static GameObject* Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    void SetCash(int cash) {
        Level().UpdateCash(cash - Level().Cash());
        app().StepFrames(2);
    }
    static Collider* PlayerProbe() {
        GameObject* probe = GameObject::Create("PlayerProbe");
        probe->tag = "Player";
        return probe->AddComponent<SphereCollider>(0.5f);
    }
};

struct Guide {
    const char* line;
    const char* hint;
    int threshold;
    prefs::IntKey otherGuide;  ///< finished, so that its line never goes first
};

class GuideLineTest : public CashTutorialTest, public ::testing::WithParamInterface<Guide> {};

TEST_P(GuideLineTest, WaitsForItsCashAndRunsToThePlayer) {
    const Guide& g = GetParam();
#ifndef SIPHON_NAVIGATION
    if (std::string(g.line) == "Tut2Guide") GTEST_SKIP() << "no workers without navigation";
#endif
    prefs::kTut.Set(1);  // planet 1's tour is over: none of its lines go first
    g.otherGuide.Set(1);
    StartOnPlanet();
    SetCash(g.threshold - 1);
    EXPECT_EQ(Shown(g.line), nullptr);
    EXPECT_EQ(Shown(g.hint), nullptr);
    SetCash(g.threshold);
    GameObject* line = Shown(g.line);
    ASSERT_NE(line, nullptr);
    EXPECT_NE(Shown(g.hint), nullptr);  // what the line is for, with it
    // It runs from the station to the player's feet.
    const auto& points = line->GetComponent<LineRenderer>()->positions;
    ASSERT_GE(points.size(), 2u);
    const Vec3 player = Level().player->PlayerDecoy->transform().position();
    const Vec3 end = line->transform().position() + points.back();
    EXPECT_NEAR(end.x, player.x, 0.05f);
    EXPECT_NEAR(end.z, player.z, 0.05f);
    EXPECT_NEAR(end.y, player.y, 1.0f);
    SetCash(0);
    EXPECT_EQ(Shown(g.line), nullptr);
    EXPECT_EQ(Shown(g.hint), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Guides, GuideLineTest,
    ::testing::Values(Guide{"Tut2Guide", "Tut2Hint", Tut2::kCash, prefs::kTut3},
                      Guide{"Tut3Guide", "Tut3Hint", Tut3::kCash, prefs::kTut2}));

// A new player is shown one way at a time: the tour's lines first, then one
// cash guide, then the other once the first is done.
TEST_F(CashTutorialTest, OneGuideLineAtATime) {
    StartOnPlanet();
    Tut* tour = FindObjectOfType<Tut>();
    ASSERT_NE(tour, nullptr);
    tour->upHl->SetActive(true);
    SetCash(5000);
    ASSERT_TRUE(tour->Line1->activeSelf());
    EXPECT_EQ(Shown("Tut2Guide"), nullptr);
    EXPECT_EQ(Shown("Tut3Guide"), nullptr);

    tour->Line1->SetActive(false);
    app().StepFrames(2);
#ifdef SIPHON_NAVIGATION
    EXPECT_EQ((Shown("Tut2Guide") != nullptr) + (Shown("Tut3Guide") != nullptr), 1);
    prefs::kMinerUnlocked.Set(1);
    app().StepFrames(2);
    EXPECT_NE(Shown("Tut2Guide"), nullptr);
#else
    EXPECT_NE(Shown("Tut3Guide"), nullptr);  // the only cash guide without workers
    prefs::kMinerUnlocked.Set(1);
    app().StepFrames(2);
#endif
    EXPECT_EQ(Shown("Tut3Guide"), nullptr);
}

// Paying the pad off leaves the cash at 0, under the guide's threshold: the
// guide ends all the same and never comes back.
TEST_F(CashTutorialTest, BuyingTheAutoMinerEndsItsGuideForGood) {
    prefs::kTut.Set(1);
    prefs::kTut2.Set(1);
    StartOnPlanet();
    Spawner* pad = FindObjectOfType<Spawner>();
    ASSERT_NE(pad, nullptr);
    SetCash(pad->Cost);
    ASSERT_NE(Shown("Tut3Guide"), nullptr);
    Collider* probe = PlayerProbe();
    while (pad->Cost > 0 && Level().Cash() > 0) pad->OnTriggerStay(probe);
    ASSERT_EQ(prefs::kMinerUnlocked.Get(), 1);
    EXPECT_EQ(Level().Cash(), 0);
    app().StepFrames(2);
    EXPECT_EQ(prefs::kTut3.Get(), 1);
    EXPECT_EQ(FindObjectOfType<Tut3>(), nullptr);  // no longer running

    prefs::kTut3.Set(0);  // stored once, not on every frame after
    SetCash(5000);
    EXPECT_EQ(prefs::kTut3.Get(), 0);
    EXPECT_EQ(Shown("Tut3Guide"), nullptr);
}

#ifdef SIPHON_NAVIGATION
TEST_F(CashTutorialTest, HiringTheFirstWorkerEndsTheWorkerGuideForGood) {
    prefs::kTut.Set(1);
    prefs::kTut3.Set(1);
    StartOnPlanet();
    auto* station = FindObjectOfType<WorkerController>();
    ASSERT_NE(station, nullptr);
    SetCash(Tut2::kCash);
    ASSERT_NE(Shown("Tut2Guide"), nullptr);
    station->UpgradeW1();
    ASSERT_EQ(Level().W1Level, 2);
    app().StepFrames(2);
    EXPECT_EQ(prefs::kTut2.Get(), 1);
    EXPECT_EQ(FindObjectOfType<Tut2>(), nullptr);
    prefs::kTut2.Set(0);
    SetCash(5000);
    EXPECT_EQ(prefs::kTut2.Get(), 0);
    EXPECT_EQ(Shown("Tut2Guide"), nullptr);
}
#endif

struct Finished {
    const char* guide;
    prefs::IntKey key;
    int value;
};

class PastAGuideTest : public CashTutorialTest, public ::testing::WithParamInterface<Finished> {};

TEST_P(PastAGuideTest, SeesNoLine) {
    const Finished& c = GetParam();
#ifndef SIPHON_NAVIGATION
    if (std::string(c.guide) == "Tut2") GTEST_SKIP() << "no workers without navigation";
#endif
    prefs::kUnlockedLevel.Set(2);  // both workers may be hired
    c.key.Set(c.value);
    prefs::kTut.Set(1);      // no line of planet 1's tour goes first
    prefs::kCash.Set(5000);  // past the threshold from the first frame
    StartOnPlanet();
    EXPECT_EQ(Shown((std::string(c.guide) + "Guide").c_str()), nullptr);
    for (CashTutorial* guide : FindObjectsOfType<CashTutorial>(true))
        EXPECT_NE(guide->gameObject()->name, c.guide) << "still running";
}

INSTANTIATE_TEST_SUITE_P(Flags, PastAGuideTest,
                         ::testing::Values(Finished{"Tut2", prefs::kTut2, 1},
                                           // hired before the guide came
                                           Finished{"Tut2", prefs::kW1Level, 2},
                                           Finished{"Tut2", prefs::kW2Level, 3},
                                           Finished{"Tut3", prefs::kTut3, 1},
                                           Finished{"Tut3", prefs::kMinerUnlocked, 1}));

struct Reveal {
    int unlocked;
    bool blackHole;
    bool pets;
};

class RevealTest : public CashTutorialTest, public ::testing::WithParamInterface<Reveal> {};

// The stations appear whatever the guides did: both have finished here.
TEST_P(RevealTest, OpenPlanetsBringOutTheBlackHoleAndThePetStation) {
    const Reveal& c = GetParam();
    prefs::kUnlockedLevel.Set(c.unlocked);
    prefs::kTut2.Set(1);
    prefs::kTut3.Set(1);
    StartOnPlanet();
    BlackHoleTrigger* pad = FindObjectOfType<BlackHoleTrigger>(true);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->gameObject()->activeInHierarchy(), c.blackHole);
    EXPECT_EQ(Shown("BlackHoleMarker") != nullptr, !c.blackHole);
    EXPECT_EQ(Shown("PetStation") != nullptr, c.pets);
    EXPECT_EQ(Shown("PetStationPlaceholder") != nullptr, !c.pets);
    // No sign stands over a hidden kennel.
    GameObject* sign = GameObject::Find("PETSSign");
    ASSERT_NE(sign, nullptr);
    if (!c.pets) {
        EXPECT_LT(sign->GetComponent<RectTransform>()->ScreenPosition().x, -5000.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(UnlockedLevels, RevealTest,
                         ::testing::Values(Reveal{1, false, false}, Reveal{3, false, false},
                                           Reveal{4, true, false}, Reveal{5, true, true},
                                           Reveal{10, true, true}));

}  // namespace
}  // namespace siphon
