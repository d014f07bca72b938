// The bonus entry gate on a real planet and the bonus levels behind it: the
// offer follows the rotation counter, a watched video loads the side level
// without moving the planet on, banks open the way to the exit, a loose bill
// pays once, and the player comes home with what was earned.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/CashCollector.h"
#include "game/sidelevels/BonusCash.h"
#include "game/sidelevels/BonusEntry.h"
#include "game/sidelevels/BonusExit.h"
#include "game/sidelevels/SideLevelExit.h"
#include "game/sidelevels/SideLevelPreview.h"
#include "game/terrain/CashObject.h"
#include "game/worlds/Rocket.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

// A null event, a missing key and a value of another type all give an empty text, so a missing
// event shows up as a failed comparison instead of a crash.
std::string Text(const AnalyticsEvent* e, const char* key) {
    const ParamValue* v = e ? e->params.Find(key) : nullptr;
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
}

// Works like Text, with -1 as the answer when the event, the key or an int value is missing.
int Int(const AnalyticsEvent* e, const char* key) {
    const ParamValue* v = e ? e->params.Find(key) : nullptr;
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1;
}

class BonusLevels : public test::GameTest {
  protected:
    // The preferences are written before the planet starts, because the start reads them. The gate
    // is not asserted here: a planet whose bonus was already visited has none, so tests that need
    // it check for themselves. A failed assert in this helper ends only the helper, not the
    // calling test.
    void StartOn(int planet, int unlocked) {
        prefs::kCurLevel.Set(planet);
        prefs::kUnlockedLevel.Set(unlocked);
        StartOnPlanet();
        ASSERT_NE(ChunkManager::Instance(), nullptr);
        gate = FindObjectOfType<BonusEntry>();
        player = PlayerCollider();
        ASSERT_NE(player, nullptr);
    }
    // Looks through the current scene on every call. After a scene change it has to be called
    // again, because the stored pointer belongs to the scene that was left.
    static Collider* PlayerCollider() {
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->CompareTag("Player")) return c;
        return nullptr;
    }
    static int Scene() { return SceneManager::GetActiveScene()->buildIndex(); }
    /// Takes the gate's offer with a watched video and waits for the side level.
    void TakeTheGate() {
        // The ad must be ready before BonusLevel is pressed, otherwise no video opens and the
        // offer just stays. Finishing with true counts as watched, and the 0.7 s after it covers
        // the load.
        Ads().rewardedReady = true;
        gate->OnTriggerEnter(player);
        gate->BonusLevel();
        ASSERT_TRUE(Ads().rewardedOpen());
        Ads().FinishRewarded(true);
        app().StepFrames(Frames(0.7f));
    }

    BonusEntry* gate = nullptr;
    Collider* player = nullptr;
};

// The rotation has a period of four: counter 5 offers the same as counter 1, and the dungeon comes
// at every even value. The clip belongs to the kind of level, not to the counter, so counters 2
// and 4 both play clip 2.
TEST_F(BonusLevels, TheGateOffersTheSideLevelTheCounterNamesAndLeavesTheCounterAlone) {
    struct Case {
        int counter;
        BonusEntry::Leveltype offer;
        const char* location;
        int clip;
    };
    const Case cases[] = {
        {1, BonusEntry::Leveltype::playBonus2Level, "playBonus2Level", 1},
        {2, BonusEntry::Leveltype::playDungeonLevel, "playDungeonLevel", 2},
        {3, BonusEntry::Leveltype::playBonusLevel, "playBonusLevel", 0},
        {4, BonusEntry::Leveltype::playDungeonLevel, "playDungeonLevel", 2},
        {5, BonusEntry::Leveltype::playBonus2Level, "playBonus2Level", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        prefs::kBonusCounter.Set(c.counter);
        StartOn(1, 1);
        ASSERT_NE(gate, nullptr) << "every planet has its gate";
        EXPECT_EQ(gate->leveltype(), c.offer);
        ASSERT_TRUE(gate->videoPlayer);
        EXPECT_EQ(gate->videoPlayer->playing(), c.clip);
        // Exactly one of the three clips may be active, the one that matches the offer.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(gate->videoPlayer->clips[static_cast<size_t>(k)]->activeSelf(), k == c.clip);

        gate->OnTriggerEnter(player);
        EXPECT_TRUE(gate->UIPopUp->activeSelf());
        EXPECT_EQ(Text(Analytics().Last("rvImpression"), "location"), c.location);
        // No video ready: the offer stays and nothing moves.
        gate->BonusLevel();
        EXPECT_TRUE(gate->UIPopUp->activeSelf());
        // Neither showing the offer nor a press without a video uses up a turn; the counter moves
        // on only when a side level is really entered.
        EXPECT_EQ(prefs::kBonusCounter.Get(), c.counter);
        gate->OnTriggerExit(player);
        EXPECT_FALSE(gate->UIPopUp->activeSelf());
        // Each case needs a fresh application. The last SetUp leaves one standing for the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(BonusLevels, ACancelledVideoGrantsNothing) {
    StartOn(1, 1);
    ASSERT_NE(gate, nullptr);
    // The video does open here, so what is tested is the cancelled result and not a missing ad.
    Ads().rewardedReady = true;
    gate->OnTriggerEnter(player);
    gate->BonusLevel();
    Ads().FinishRewarded(false);
    // Longer than the 0.7 s a granted visit is given, so a load started by mistake would have
    // finished by now.
    app().StepFrames(Frames(1.0f));
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(prefs::kBonusCounter.Get(), 1);
    EXPECT_FALSE(Level().bonusVisited);
    EXPECT_TRUE(gate->UIPopUp->activeSelf()) << "the offer stays open";
}

// From the gate the player comes back to the same planet; from the rocket to
// the planet the rocket flew to. Either way with the cash and coins earned.
class BonusLevelReturn : public BonusLevels {
  protected:
    // Runs the whole round trip. Starting from 100 cash and 7 coins, the side level adds 40 and 3,
    // so 140 and 10 must appear in the preferences at the exit and again on the planet named by
    // home.
    void TakeAndReturn(bool byRocket, int home) {
        prefs::kCash.Set(100);
        prefs::kCoins.Set(7);
        // Planet 2 is unlocked as well, since the rocket route ends there.
        StartOn(1, 2);
        if (byRocket) {
            // The pad is held as a general component, and the cast gives null if this planet's pad
            // is not a rocket.
            auto* rocket = dynamic_cast<Rocket*>(Level().pad.component());
            ASSERT_NE(rocket, nullptr);
            Ads().rewardedReady = true;
            rocket->OnTriggerEnter(player);
            rocket->TryNext();
            rocket->Bonus2Level();
            Ads().FinishRewarded(true);
            // The rocket's way takes longer than the gate's, hence 3.5 s instead of 0.7 s.
            app().StepFrames(Frames(3.5f));
        } else {
            ASSERT_NE(gate, nullptr);
            TakeTheGate();
            EXPECT_EQ(Core().CurLevel, 1) << "a side level does not move the planet on";
        }
        ASSERT_EQ(Scene(), kMaxLevel + 3) << "bonus level 1";
        EXPECT_EQ(Core().bonus2ID, 1);
        // Entering used up one turn: the counter went from its starting 1 to 2.
        EXPECT_EQ(prefs::kBonusCounter.Get(), 2);
        const AnalyticsEvent* started = Analytics().Last("optionalLevelStarted");
        EXPECT_EQ(Int(started, "levelID"), 1);
        EXPECT_EQ(Text(started, "levelType"), "bonus2");
        EXPECT_EQ(Level().Cash(), 100) << "the player's cash came along";

        Level().UpdateCash(40);
        Level().UpdateCoins(3);
        auto* exit = FindObjectOfType<BonusExit>();
        ASSERT_NE(exit, nullptr);
        // Looks the collider up again, because the one found by StartOn belonged to the planet's
        // scene.
        exit->OnTriggerEnter(PlayerCollider());
        EXPECT_TRUE(exit->UIPopUp->activeSelf());
        exit->Exit();
        exit->Exit();  // a second tap during the sequence
        // Counted right after both taps, so the second one must be ignored while the first
        // sequence is still running.
        EXPECT_EQ(Analytics().Count("optionalLevelCompleted"), 1);
        const AnalyticsEvent* done = Analytics().Last("optionalLevelCompleted");
        EXPECT_EQ(Int(done, "levelID"), 1);
        EXPECT_EQ(Text(done, "levelType"), "bonus2");
        // Read before any frame is stepped: the earnings are stored by Exit itself and do not wait
        // for the planet to load.
        EXPECT_EQ(prefs::kCash.Get(), 140);
        EXPECT_EQ(prefs::kCoins.Get(), 10);
        EXPECT_FALSE(exit->Player->activeSelf()) << "the player beams out";

        app().StepFrames(Frames(2.0f));
        ASSERT_EQ(Scene(), home);
        EXPECT_EQ(Core().CurLevel, home);
        EXPECT_EQ(Level().Cash(), 140);
        EXPECT_EQ(Level().Coins(), 10);
    }
};

TEST_F(BonusLevelReturn, FromTheGateToTheSamePlanetWhoseGateIsThenGone) {
    TakeAndReturn(false, 1);
    EXPECT_TRUE(Level().bonusVisited) << "restored from the planet's file";
    EXPECT_EQ(FindObjectOfType<BonusEntry>(), nullptr) << "the gate is gone";
    auto* rocket = dynamic_cast<Rocket*>(Level().pad.component());
    ASSERT_NE(rocket, nullptr);
    // With the bonus already visited, the same press that opened an offer on the first trip
    // launches at once, and the counter stays at 2.
    rocket->TryNext();
    EXPECT_TRUE(rocket->launched()) << "no second side level from this planet";
    EXPECT_EQ(prefs::kBonusCounter.Get(), 2);
}

TEST_F(BonusLevelReturn, FromTheRocketToThePlanetItFlewTo) {
    // The flight moves the planet on before the side level starts, so the way home leads to 2.
    TakeAndReturn(true, 2);
}

class InABonusLevel : public BonusLevels {
  protected:
    void SetUp() override {
        BonusLevels::SetUp();
        StartOn(1, 1);
        // Goes in through the core directly, so these tests depend on neither the gate nor a
        // video.
        Core().LoadBonus2Level();
        app().StepFrames(Frames(0.2f));
        ASSERT_EQ(Scene(), kMaxLevel + 3);
        exit = FindObjectOfType<BonusExit>();
        ASSERT_NE(exit, nullptr);
    }
    BonusExit* exit = nullptr;
};

TEST_F(InABonusLevel, TheGuideLineWaitsForEveryBankAndThenStays) {
    ASSERT_GE(exit->banks.size(), 2u);
    ASSERT_TRUE(exit->lineObj);
    EXPECT_FALSE(exit->lineObj->activeSelf());
    // The full digging time is the time per part times the number of parts; 2 s and 3 parts would
    // make 6 s. It is taken from the first bank and used for the others, so the test relies on all
    // banks needing the same time.
    const float dig = exit->banks[0]->DigTime * static_cast<float>(exit->banks[0]->Parts.size());
    // Stops one short of the end: with four banks it opens indexes 0 to 2 and leaves 3 for the
    // partial touch below.
    for (size_t k = 0; k + 1 < exit->banks.size(); ++k) {
        exit->banks[k]->Activate();
        app().StepFrames(Frames(dig + 0.1f));
        EXPECT_TRUE(exit->banks[k]->isCollected());
        EXPECT_FALSE(exit->lineObj->activeSelf()) << k + 1 << " banks open";
    }
    // A bank only touched for a while does not count.
    CashObject* last = exit->banks.back().Get();
    last->Activate();
    // Half the time, then a release. The second half below finishes the bank, which shows that
    // digging progress is kept between touches.
    app().StepFrames(Frames(dig * 0.5f));
    last->Deactivate();
    app().StepFrames(2);
    EXPECT_FALSE(exit->lineObj->activeSelf());
    last->Activate();
    app().StepFrames(Frames(dig * 0.5f + 0.1f));
    ASSERT_TRUE(last->isCollected());
    // The bank is already collected; this extra frame gives the exit a chance to notice.
    app().StepFrames(1);
    EXPECT_TRUE(exit->lineObj->activeSelf()) << "shown as the last bank starts paying out";
    EXPECT_EQ(exit->goalText->text, "Follow the line to the exit!");
    EXPECT_EQ(exit->bankCounter->text, "Banks " + std::to_string(exit->banks.size()) + "/" +
                                           std::to_string(exit->banks.size()));

    // It leads from the pad to the player, and stays once the bills are paid.
    app().StepFrames(Frames(3.0f));
    EXPECT_TRUE(exit->lineObj->activeSelf());
    // The line's points are relative to its own object, so the expected end is the player's
    // position minus the anchor: a player at x 5 and an anchor at x 2 give 3. Height is left out,
    // which keeps the line flat.
    const Vec3 anchor = exit->lineObj->transform().position();
    const Vec3 body = exit->Player->transform().position();
    const Vec3 end = exit->line->positions[1];
    EXPECT_NEAR(end.x, body.x - anchor.x, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-6f);
    EXPECT_NEAR(end.z, body.z - anchor.z, 1e-3f);
    EXPECT_GT(Level().Cash(), 0) << "the banks paid their bills";
}

TEST_F(InABonusLevel, ALooseBillPaysItsValueOnceEvenWhenTouchedAgainInFlight) {
    auto* collector = FindObjectOfType<CashCollector>();
    ASSERT_NE(collector, nullptr) << "the player carries a cash collector";
    auto* bill = FindObjectOfType<BonusCash>();
    ASSERT_NE(bill, nullptr);
    Collider* touch = bill->GetComponent<Collider>();
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->CompareTag("Cash"));
    const int before = Level().Cash();
    const int value = bill->cashValue;
    // Watches the bill through a Ref, which turns false once the object is destroyed; the raw
    // pointer could not tell.
    Ref<BonusCash> ref(bill);

    collector->OnTriggerEnter(touch);
    // Comes before a frame has passed, while the collider can still be touched, so the bill itself
    // has to remember that it was collected.
    collector->OnTriggerEnter(touch);
    app().StepFrames(1);
    EXPECT_EQ(bill->GetComponent<Collider>(), nullptr) << "collected once: no collider left";
    app().StepFrames(Frames(0.5f));
    ASSERT_TRUE(ref);
    EXPECT_EQ(Level().Cash(), before) << "paid when it reaches the counter";
    // About half a second into the flight. This call must neither pay nor restart the flight: with
    // another 0.6 s the bill passes its full second and is gone.
    bill->Collect();
    app().StepFrames(Frames(0.6f));
    EXPECT_FALSE(ref) << "gone after its second of flight";
    EXPECT_EQ(Level().Cash(), before + value);
    // One more second would reveal a second payment that arrives late.
    app().StepFrames(Frames(1.0f));
    EXPECT_EQ(Level().Cash(), before + value);
}

TEST_F(InABonusLevel, WhatWasEarnedIsKeptWhenTheAppGoesAwayMidLevel) {
    // What gets stored is the level's total, not an amount added on each time. After 25 and then 5
    // more the preference is start + 30; adding twice would give start + 55.
    const int start = prefs::kCash.Get();
    Level().UpdateCash(25);
    ASSERT_TRUE(exit->exit);
    exit->exit->OnApplicationPause(true);
    EXPECT_EQ(prefs::kCash.Get(), start + 25);
    Level().UpdateCash(5);
    exit->exit->OnApplicationQuit();
    EXPECT_EQ(prefs::kCash.Get(), start + 30);
    EXPECT_EQ(Core().CurLevel, 1) << "a restart starts on the planet, not in the side level";
}

TEST_F(InABonusLevel, WithoutTheCoreTheExitPlaysButStaysAndStoresNothing) {
    // The stored 5 differs from what the level now holds, so any write on the way out would show.
    prefs::kCash.Set(5);
    Level().UpdateCash(30);
    GameObject* core = Core().gameObject();
    // Destroyed at once and not at the end of the frame, so that the exit already finds no core.
    // Core() must not be used after this.
    DestroyImmediate(core);
    ASSERT_EQ(GameCore::Instance(), nullptr);
    exit->Exit();
    EXPECT_TRUE(exit->exiting());
    EXPECT_FALSE(exit->exit->left());
    // As long as a normal return is given, so still being in the same scene means that no load was
    // started.
    app().StepFrames(Frames(2.0f));
    EXPECT_EQ(Scene(), kMaxLevel + 3);
    EXPECT_EQ(prefs::kCash.Get(), 5);
}

}  // namespace
}  // namespace siphon
