#include <gtest/gtest.h>

#include <variant>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/economy/UpgradePoint.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

// The real planet 1 with its station; rows are read off the station's widgets.
class UpgradeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
        ASSERT_NE(Level().upgradePoint.Get(), nullptr);
    }
    UpgradePoint& Station() { return *Level().upgradePoint; }
    void SetCash(int cash) { Level().UpdateCash(cash - Level().Cash()); }

    struct RowView {
        bool buyUsable, buyShown, adShown, costShown, nextShown;
        std::string cost, next, level1;
    };
    RowView Vacuum() {
        UpgradePoint& s = Station();
        return {s.SuckerUp->interactable,
                s.SuckerUp->gameObject()->activeSelf(),
                s.SuckerAd->activeSelf(),
                s.SuckerCost->gameObject()->activeSelf(),
                s.SuckerNext->gameObject()->activeSelf(),
                s.SuckerCost->text,
                s.SuckerNext->text,
                s.SuckerLevel1->text};
    }
    Collider* PlayerCollider() {
        GameObject* go = GameObject::Create("PlayerProbe");
        go->tag = "Player";
        return go->AddComponent<SphereCollider>(0.5f);
    }
    static std::string Param(const AnalyticsEvent& e, const char* key) {
        const ParamValue* v = e.params.Find(key);
        if (!v) return "<missing>";
        if (const int* i = std::get_if<int>(v)) return std::to_string(*i);
        return std::get<std::string>(*v);
    }
};

TEST_F(UpgradeTest, RowRulesAroundThePrice) {
    const int price = 80;  // the first vacuum level
    const struct {
        int cash;
        int videosLeft;
        bool buy, ad;
    } cases[] = {
        {price, 3, true, false},       // cash equal to the price buys
        {price + 1, 3, true, false},   //
        {price - 1, 3, false, true},   // short: a video instead
        {price - 1, 1, false, true},   //
        {price - 1, 0, false, false},  // no videos left: neither
    };
    for (const auto& c : cases) {
        SetCash(c.cash);
        Level().ADUpgradeUsed = c.videosLeft;
        Level().CheckCosts();
        RowView row = Vacuum();
        EXPECT_EQ(row.buyUsable, c.buy) << "cash " << c.cash << " videos " << c.videosLeft;
        EXPECT_EQ(row.adShown, c.ad) << "cash " << c.cash << " videos " << c.videosLeft;
        EXPECT_TRUE(row.costShown);
        EXPECT_FALSE(row.nextShown);
        EXPECT_EQ(row.cost, ChunkManager::numFormator(price));
        EXPECT_EQ(row.level1, "Level 1");
        EXPECT_TRUE(row.buyShown);
    }
}

TEST_F(UpgradeTest, TheCapLevelIsStillBuyableAndThenNamesTheNextPlanet) {
    // Planet 1 caps the vacuum at 3 and planet 2 at 4.
    ASSERT_EQ(Level().MaxSuckerLevel, 3);
    Level().SuckerLevel = 3;
    SetCash(170);  // the third vacuum level's price
    Level().CheckCosts();
    ASSERT_TRUE(Vacuum().buyUsable);
    Station().UpgradeSucker();
    EXPECT_EQ(Level().SuckerLevel, 4);
    EXPECT_EQ(Level().Cash(), 0);
    RowView row = Vacuum();
    EXPECT_FALSE(row.buyUsable);
    EXPECT_FALSE(row.buyShown);  // the notice alone fills the row's right side
    EXPECT_FALSE(row.adShown);
    EXPECT_FALSE(row.costShown);
    EXPECT_TRUE(row.nextShown);
    EXPECT_EQ(row.next, "Upgrade in Planet 2");
    EXPECT_EQ(row.level1, "Level 4");

    // Later planets that never reach the level: nowhere to go on.
    Level().levelLimits.pVaccumLimits = {0, 3, 3, 3};
    Level().CheckCosts();
    EXPECT_EQ(Vacuum().next, "No More Upgrades");
    // A cap that skips a planet names the first one that allows it.
    Level().levelLimits.pVaccumLimits = {0, 3, 3, 6};
    Level().CheckCosts();
    EXPECT_EQ(Vacuum().next, "Upgrade in Planet 3");

    // A stale press on the capped row buys nothing.
    SetCash(1000000);
    Station().UpgradeSucker();
    EXPECT_EQ(Level().SuckerLevel, 4);
    EXPECT_EQ(Level().Cash(), 1000000);
}

TEST_F(UpgradeTest, ABoughtLevelChargesAppliesAndReports) {
    const int price = 20;  // the first speed level
    SetCash(price + 5);
    Analytics().Clear();
    AudioSource& sound = *Level().audioManager->audioSource;
    const int shots = sound.oneShotCount();
    Station().UpgradeSpeed();
    EXPECT_EQ(Level().SpeedLevel, 2);
    EXPECT_EQ(Level().Cash(), 5);
    EXPECT_FLOAT_EQ(Level().player->MoveSpeed, 2030.0f);
    const AnalyticsEvent* e = Analytics().Last("upgradePurchased");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Param(*e, "upgradeTarget"), "Player");
    EXPECT_EQ(Param(*e, "upgradeType"), "Speed");
    EXPECT_EQ(Param(*e, "upgradeCost"), std::to_string(price));
    EXPECT_EQ(Param(*e, "adUsed"), "false");
    ASSERT_EQ(sound.oneShotCount(), shots + 2);
    auto calls = sound.RecentCalls();
    EXPECT_FLOAT_EQ(calls[calls.size() - 2].volume, 0.25f);  // click
    EXPECT_FLOAT_EQ(calls.back().volume, 0.5f);              // upgrade
    ASSERT_TRUE(Level().PlayerUpgardeEffect);
    EXPECT_TRUE(Level().PlayerUpgardeEffect->isPlaying());
    EXPECT_EQ(Station().SpeedLevel1->text, "Level 2");

    Station().UpgradeSucker();  // 5 cash buys no vacuum level
    EXPECT_EQ(Level().SuckerLevel, 1);
}

TEST_F(UpgradeTest, VideoUpgradesChargeNothingAndStopAfterThree) {
    Ads().rewardedReady = true;
    SetCash(0);
    Level().CheckCosts();
    Analytics().Clear();
    const int prices[3] = {30, 40, 50};  // the stack's first three levels
    for (int k = 0; k < 3; ++k) {
        const int price = prices[k];
        ASSERT_TRUE(Station().StackAd->activeSelf()) << "video " << k;
        Station().UpgradeAd(1);
        ASSERT_TRUE(Ads().rewardedOpen());
        Ads().FinishRewarded(true);
        EXPECT_EQ(Level().StackerLevel, 2 + k);
        EXPECT_EQ(Level().Cash(), 0);
        const AnalyticsEvent* e = Analytics().Last("upgradePurchased");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Param(*e, "upgradeType"), "Stacker");
        EXPECT_EQ(Param(*e, "upgradeCost"), std::to_string(price));
        EXPECT_EQ(Param(*e, "adUsed"), "true");
    }
    EXPECT_EQ(Level().ADUpgradeUsed, 0);
    // Every row now shows neither button: the three videos were shared.
    EXPECT_FALSE(Station().SuckerAd->activeSelf());
    EXPECT_FALSE(Station().SuckerUp->interactable);
    EXPECT_FALSE(Station().SpeedAd->activeSelf());
    EXPECT_FALSE(Station().StackAd->activeSelf());

    // A video closed early grants nothing.
    Level().ADUpgradeUsed = 1;
    Station().UpgradeAd(0);
    Ads().FinishRewarded(false);
    EXPECT_EQ(Level().SuckerLevel, 1);
    EXPECT_EQ(Level().ADUpgradeUsed, 1);
}

TEST_F(UpgradeTest, StandingInTheVolumeOpensThePopup) {
    Collider* player = PlayerCollider();
    SetCash(80);  // the first vacuum level
    Station().OnTriggerEnter(player);
    EXPECT_TRUE(Station().UIPopUp->activeSelf());
    EXPECT_TRUE(Station().SuckerUp->interactable);  // the rows were refreshed
    EXPECT_FALSE(Level().gameCanvas->GamePanelButtons->GetBool("Active"));

    GameObject* other = GameObject::Create("Piece");
    other->tag = "Ore";
    Station().OnTriggerExit(other->AddComponent<SphereCollider>(0.1f));
    EXPECT_TRUE(Station().UIPopUp->activeSelf());  // only the player closes it

    Station().OnTriggerExit(player);
    EXPECT_FALSE(Station().UIPopUp->activeSelf());
    EXPECT_TRUE(Level().gameCanvas->GamePanelButtons->GetBool("Active"));
}

TEST_F(UpgradeTest, OneVisitClosesOnceWhicheverCloseComesFirst) {
    Ads().interstitialReady = true;
    app().StepFrames(test::Frames(31.0f));  // interstitials are allowed by now
    Button* close = nullptr;
    for (Button* b : Station().UIPopUp->GetComponentsInChildren<Button>(true))
        if (b->gameObject()->name == "Close") close = b;
    ASSERT_NE(close, nullptr);
    auto buttonsShown = [&] { return Level().gameCanvas->GamePanelButtons->GetBool("Active"); };
    Collider* player = PlayerCollider();

    // The close button first, then the walk out.
    Station().OnTriggerEnter(player);
    ASSERT_TRUE(close->Click());
    EXPECT_FALSE(Station().UIPopUp->activeSelf());
    EXPECT_EQ(Ads().interstitialsShown.size(), 1u);
    ASSERT_TRUE(Ads().FinishInterstitial());
    EXPECT_FALSE(buttonsShown()) << "the player still stands in the station";
    Station().OnTriggerExit(player);
    EXPECT_EQ(Ads().interstitialsShown.size(), 1u) << "walking out closed it a second time";
    EXPECT_TRUE(buttonsShown());

    // A plain walk out on the next visit closes once as well.
    Station().OnTriggerEnter(player);
    EXPECT_TRUE(Station().UIPopUp->activeSelf());
    Station().OnTriggerExit(player);
    EXPECT_FALSE(Station().UIPopUp->activeSelf());
    EXPECT_EQ(Ads().interstitialsShown,
              (std::vector<std::string>{"upgradeClosed", "upgradeClosed"}));
    EXPECT_TRUE(buttonsShown());
}

TEST_F(UpgradeTest, AVideoUpgradeJudgesTheMarkerAgain) {
    Ads().rewardedReady = true;
    GameObject* marker = Level().UpgradeHighLight.Get();
    ASSERT_NE(marker, nullptr);
    SetCash(Level().SpeedCost());  // the speed row is affordable ...
    marker->SetActive(false);      // ... but the marker was left hidden
    Station().UpgradeAd(1);
    ASSERT_TRUE(Ads().FinishRewarded(true));
    EXPECT_TRUE(marker->activeSelf());
}

// Stored cash that buys an upgrade shows the marker as the planet starts.
class StoredCashTest : public GameTest {};

TEST_F(StoredCashTest, TheMarkerShowsOnThePlanetsFirstFrame) {
    prefs::kCash.Set(100000);
    StartGame();
    while (!ChunkManager::Instance()) app().StepFrames(1);
    app().StepFrames(1);
    GameObject* marker = Level().UpgradeHighLight.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Level().Cash(), 100000);
    EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
}  // namespace siphon
