// The boost pads, the extra-dynamite pad, bombs and their pickups on the real
// planet scene: free first grants, videos, cool-downs, blasts, and what a
// save and a revisit keep.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"
#include "game/persistence/PowerUpsManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/Bomb.h"
#include "game/powerups/BoostPad.h"
#include "game/powerups/CoolDownText.h"
#include "game/powerups/ExtraDynamite.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/terrain/DigObjects.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/save_test_helpers.h"

namespace siphon::test {
namespace {

// Plays the pads and bombs in a level with physics added before the planet starts. The tests call
// trigger and grant methods directly instead of walking the player there, then step frames for
// whatever needs time: countdowns, fuses and the removal of objects.
class PowerUpsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    // The collider belongs to the decoy that carries the player's physics, not to the visible
    // player, so this is what a trigger gets to see.
    static Collider* PlayerBody() { return Level().player->PlayerDecoy->GetComponent<Collider>(); }
    // Needs a started planet whose stacker really is a Stacker, since the cast result is
    // dereferenced without a check.
    static Stacker& Stack() { return *dynamic_cast<Stacker*>(Level().stacker.component()); }
    template <class T>
    static T* Only() {
        // Null means none or several, so a test that gets a pointer also knows there is no second
        // object of that type.
        std::vector<T*> all = FindObjectsOfType<T>();
        return all.size() == 1 ? all[0] : nullptr;
    }
    // A second pad of kind T, linked as the scene builder links the planet's.
    template <class T>
    static T* ExtraPad() {
        GameObject* go = GameObject::Create("ExtraPad");
        auto* pad = go->AddComponent<T>();
        pad->level = &Level();
        pad->stacker = &Stack();
        pad->UIPopUp = GameObject::Create("Popup");
        pad->Free = GameObject::Create("Free");
        return pad;
    }
    // Loads the planet scene again and steps until the load is reported, for at most half a second
    // of frames. The capture starts before the load so that an early message is not missed. A
    // failed ASSERT here leaves only this helper; the calling test carries on.
    void Revisit() {
        LogCapture log;
        SceneManager::LoadScene(1);
        for (int f = 0; f < Frames(0.5f) && !log.Contains("Load complete"); ++f)
            app().StepFrames(1);
        ASSERT_TRUE(log.Contains("Load complete"));
    }
};

// The fraction is dropped, not rounded: 75.5 becomes 75 whole seconds, 1 minute and 15, while
// 59.99 stays at 0:59. Negative and NaN times show 0:00.
TEST(CoolDownText, MinutesAndTwoDigitSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{75.5f, "1:15"},
                 {65.0f, "1:05"},
                 {59.99f, "0:59"},
                 {0.4f, "0:00"},
                 {600.0f, "10:00"},
                 {-3.0f, "0:00"},
                 {std::numeric_limits<float>::quiet_NaN(), "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(CoolDownText(c.seconds), c.text) << c.seconds;
}

TEST_F(PowerUpsTest, FirstMagnetIsFreeThenTheNextOneOffersAVideo) {
    StartOnPlanet();
    Magnet* pad = Only<Magnet>();
    ASSERT_NE(pad, nullptr) << "planet 1 has one magnet pad";
    // Offers are counted from here, so impressions logged earlier do not matter.
    const int offers = Analytics().Count("rvImpression");
    pad->OnTriggerEnter(PlayerBody());
    EXPECT_TRUE(pad->UIPopUp->activeSelf());
    EXPECT_TRUE(pad->Free->activeSelf());
    EXPECT_EQ(Analytics().Count("rvImpression"), offers);
    EXPECT_FALSE(Level().gameCanvas->GamePanelButtons->GetBool("Active"));

    // Both references are taken before the grant, because the pad is destroyed by it and must not
    // be reached through its raw pointer afterwards.
    Ref<GameObject> padObject(pad->gameObject());
    Ref<GameObject> popup = pad->UIPopUp;
    pad->ActivateClear();
    app().StepFrames(1);
    // The free grant is recorded as one character per power; the magnet's is the second.
    EXPECT_EQ(prefs::kFree.Get(), "0100000000");
    EXPECT_FLOAT_EQ(Stack().pickupRadius(), Stacker::kWideRadius);
    EXPECT_FALSE(padObject) << "a granted pad is gone for good";
    EXPECT_FALSE(popup->activeSelf()) << "its popup does not outlive it";
    EXPECT_TRUE(Level().gameCanvas->GamePanelButtons->GetBool("Active"));

    // The next magnet costs a video, and the video's end grants it.
    Magnet* second = ExtraPad<Magnet>();
    second->OnTriggerEnter(PlayerBody());
    EXPECT_FALSE(second->Free->activeSelf());
    ASSERT_EQ(Analytics().Count("rvImpression"), offers + 1);
    EXPECT_EQ(*Analytics().Last("rvImpression")->params.Find("location"),
              ParamValue(std::string("powerUp")));
    Ads().rewardedReady = true;
    Ref<GameObject> secondObject(second->gameObject());
    // Unlike ActivateClear, this path has to wait for the rewarded video. The frame stepped next
    // shows that asking alone grants nothing.
    second->Activate();
    app().StepFrames(1);
    EXPECT_TRUE(secondObject) << "nothing is granted before the video ends";
    Ads().FinishRewarded(true);
    app().StepFrames(1);
    EXPECT_FALSE(secondObject);
}

// The wide radius must last from the latest magnet. At 12 s the second one is 6 s old and still
// works; at 16.5 s it is 10.5 s old and has run out. Without the restart the first would have
// ended before the 12 s check.
TEST_F(PowerUpsTest, ASecondMagnetRestartsTheCountdown) {
    StartOnPlanet();
    ExtraPad<Magnet>()->ActivateClear();
    app().StepFrames(Frames(6.0f));
    ExtraPad<Magnet>()->ActivateClear();
    app().StepFrames(Frames(6.0f));  // 12 s after the first
    EXPECT_FLOAT_EQ(Stack().pickupRadius(), Stacker::kWideRadius);
    app().StepFrames(Frames(4.5f));
    EXPECT_FLOAT_EQ(Stack().pickupRadius(), Stacker::kPickupRadius);
}

TEST_F(PowerUpsTest, EachBoostStartsItsOwnPower) {
    StartOnPlanet();
    const int normal = Stack().MaxCount;
    Only<StackBoost>()->ActivateClear();
    EXPECT_EQ(Stack().MaxCount, Stacker::kUnlimited);
    // Read after the stack boost and before the vacuum boost, so the product below measures the
    // vacuum boost alone.
    const float power = Level().DiggerPower;
    Only<GunBoost>()->ActivateClear();
    EXPECT_FLOAT_EQ(Level().DiggerPower, power * Stacker::kVacuumBoost);
    EXPECT_EQ(prefs::kFree.Get(), "1010000000");
    // No frame ran between the two grants, so a single wait covers both countdowns.
    app().StepFrames(Frames(10.5f));
    EXPECT_EQ(Stack().MaxCount, normal);
    EXPECT_FLOAT_EQ(Level().DiggerPower, power);
}

TEST_F(PowerUpsTest, ExtraDynamiteGivesTwoBombsAndIsReadyAgain) {
    StartOnPlanet();
    ExtraDynamiteTrigger* pad = Only<ExtraDynamiteTrigger>();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isReady());
    pad->OnTriggerEnter(PlayerBody());
    EXPECT_TRUE(pad->Free->activeSelf());
    pad->UseCleared();
    // The extra dynamite's free grant has its own place, the seventh character, apart from the
    // three boosts.
    EXPECT_EQ(prefs::kFree.Get(), "0000001000");
    EXPECT_EQ(Level().GetBombs(), 2);
    EXPECT_TRUE(Level().gameCanvas->BombButton->activeSelf());
    EXPECT_EQ(Level().gameCanvas->BombCount->text, "2");
    EXPECT_FALSE(pad->UIPopUp->activeSelf());
    app().StepFrames(1);
    EXPECT_TRUE(pad->isReady());
    EXPECT_EQ(pad->Counter->text, "READY");

    // Later entries offer the video; leaving always brings the buttons back.
    pad->OnTriggerExit(PlayerBody());
    const int offers = Analytics().Count("rvImpression");
    pad->OnTriggerEnter(PlayerBody());
    EXPECT_EQ(Analytics().Count("rvImpression"), offers + 1);
    pad->OnTriggerExit(PlayerBody());
    EXPECT_FALSE(pad->UIPopUp->activeSelf());
    EXPECT_TRUE(Level().gameCanvas->GamePanelButtons->GetBool("Active"));
}

TEST_F(PowerUpsTest, ARestoredCoolDownCountsDownToReady) {
    StartOnPlanet();
    ExtraDynamiteTrigger* pad = Only<ExtraDynamiteTrigger>();
    ASSERT_NE(pad, nullptr);
    pad->extraDynamiteManager->SetCoolDown(75.5f);
    // The text is checked before any frame runs: setting the cool-down has to refresh the counter
    // by itself.
    EXPECT_EQ(pad->Counter->text, "1:15");
    EXPECT_FALSE(pad->isReady());
    pad->OnTriggerEnter(PlayerBody());
    EXPECT_FALSE(pad->UIPopUp->activeSelf()) << "a pad cooling down offers nothing";
    // Leaving must show the buttons even though this entry opened no popup.
    pad->OnTriggerExit(PlayerBody());
    EXPECT_TRUE(Level().gameCanvas->GamePanelButtons->GetBool("Active"));
    app().StepFrames(Frames(76.0f));
    EXPECT_TRUE(pad->isReady());
    EXPECT_EQ(pad->Counter->text, "READY");
}

TEST_F(PowerUpsTest, APickupGivesOneBombOnce) {
    StartOnPlanet();
    std::vector<BombCollectable*> pickups = FindObjectsOfType<BombCollectable>();
    ASSERT_FALSE(pickups.empty());
    pickups[0]->OnTriggerEnter(PlayerBody());
    // No frame runs between the two entries, so the pickup itself has to refuse the second; its
    // removal at the end of a frame would come too late.
    pickups[0]->OnTriggerEnter(PlayerBody());
    EXPECT_EQ(Level().GetBombs(), 1);
    EXPECT_EQ(Level().gameCanvas->BombCount->text, "1");
}

TEST_F(PowerUpsTest, ADroppedBombBlastsTheSoilAfterItsFuseAndGoes) {
    StartOnPlanet();
    Level().AddBomb();
    // The only bomb is spent here, so the returned text is "0" and the button hides.
    EXPECT_EQ(Level().SpawnBomb(), "0");
    EXPECT_FALSE(Level().gameCanvas->BombButton->activeSelf());
    app().StepFrames(1);
    Bomb* bomb = Only<Bomb>();
    ASSERT_NE(bomb, nullptr);
    Ref<GameObject> bombObject(bomb->gameObject());
    // The player starts on bare ground: carry the bomb onto full soil.
    DigChunk& chunk = *DigManager::Instance()->digChunks.at(2);
    chunk.ActivateChunk();
    int tile = -1;
    // Takes the first tile with more than half a metre of soil value above 0.5 and then stops; the
    // index stays -1 when there is none, which the check below catches.
    for (int i = 0; i < chunk.tileCount() && tile < 0; ++i)
        if (chunk.dug[i] > 0.5f) tile = i;
    ASSERT_GE(tile, 0);
    const Vec3 at = chunk.transform().TransformPoint(chunk.vertices[tile]);
    bomb->transform().SetPosition(at);
    // Sums the soil of this chunk's tiles within 1.5 m of the drop point. That point is captured
    // once, so moving or removing the bomb later does not shift the measured area. Tiles below
    // zero count as empty.
    auto soilNear = [&] {
        float sum = 0.0f;
        for (int i = 0; i < chunk.tileCount(); ++i)
            if (glm::distance(chunk.transform().TransformPoint(chunk.baseVertex[i]), at) < 1.5f)
                sum += std::max(chunk.dug[i], 0.0f);
        return sum;
    };
    const float before = soilNear();
    ASSERT_GT(before, 1.0f);
    // The two waits bracket the fuse: nothing may have gone off by 2.8 s, and by about 3.8 s the
    // bomb must be gone. After that only the Ref may be used, since the raw pointer dangles.
    app().StepFrames(Frames(2.8f));
    EXPECT_FALSE(bomb->exploded());
    EXPECT_FLOAT_EQ(soilNear(), before) << "the fuse digs nothing";
    app().StepFrames(Frames(1.0f));
    EXPECT_FALSE(bombObject) << "the explosion's end removes the bomb";
    EXPECT_LT(soilNear(), before * 0.5f);

    // The freed pieces come to rest on what is left below them, not in the air.
    app().StepFrames(Frames(3.0f));
    int resting = 0;
    for (Ore* piece : FindObjectsOfType<Ore>()) {
        // Stacked pieces ride with the player, and pieces over 3 m away are not from this blast's
        // surroundings, so neither is judged.
        if (piece->isStacked || glm::distance(piece->transform().position(), at) > 3.0f) continue;
        RaycastHit hit;
        const Vec3 from = piece->transform().position();
        // The mask leaves out the ore layer, so the ray cannot stop at the piece itself or at
        // another piece beneath it.
        ASSERT_TRUE(Physics::Raycast(from, -kUp, 5.0f, ~(1u << Layers::kOre), hit));
        EXPECT_LT(hit.distance, 0.35f) << piece->gameObject()->name << " hangs in the air";
        ++resting;
    }
    // Without this the loop could skip each piece and the test would pass having checked nothing.
    EXPECT_GT(resting, 0) << "the blast freed pieces";
}

TEST_F(PowerUpsTest, ABlastBreaksOneDigObjectPartOverThreeContactReports) {
    StartOnPlanet();
    std::vector<DigObjects*> objects = FindObjectsOfType<DigObjects>();
    ASSERT_FALSE(objects.empty());
    DigObjects& target = *objects[0];
    Collider* volume = target.GetComponent<Collider>();
    GameObject* go = GameObject::Create("Bomb");
    Bomb* bomb = go->AddComponent<Bomb>();
    const int collected = Level().CollectedOres;
    // One blast touches the same volume over several physics steps. The repeated reports must
    // break one part in total, not one part each.
    for (int k = 0; k < 3; ++k) bomb->OnTriggerStay(volume);
    EXPECT_EQ(target.brokenParts(), 1);
    EXPECT_EQ(target.crackStage(), 2);
    app().StepFrames(1);
    EXPECT_GE(Level().CollectedOres, collected);
}

TEST_F(PowerUpsTest, PadsBombsAndCoolDownsSurviveARevisit) {
    StartOnPlanet();
    Ref<GameObject> magnet(Only<Magnet>()->gameObject());
    Only<Magnet>()->ActivateClear();
    FindObjectsOfType<BombCollectable>()[0]->OnTriggerEnter(PlayerBody());
    Level().AddBomb();
    Level().AddBomb();
    // Together with the pickup, the two added bombs make the three expected after the revisit.
    Only<ExtraDynamiteTrigger>()->extraDynamiteManager->SetCoolDown(30.0f);
    app().StepFrames(1);
    const std::vector<bool> standing = Saver().powerUps->Save();
    // A false entry is a power-up already used: here the magnet pad and the one bomb pickup.
    ASSERT_EQ(std::count(standing.begin(), standing.end(), false), 2);
    app().SetFocus(false);
    app().SetFocus(true);

    Revisit();
    EXPECT_EQ(Only<Magnet>(), nullptr) << "the used magnet stays gone";
    EXPECT_NE(Only<GunBoost>(), nullptr);
    EXPECT_EQ(Saver().powerUps->Save(), standing);
    EXPECT_EQ(Level().GetBombs(), 3);
    EXPECT_TRUE(Level().gameCanvas->BombButton->activeSelf());
    ExtraDynamiteTrigger* pad = Only<ExtraDynamiteTrigger>();
    ASSERT_NE(pad, nullptr);
    app().StepFrames(1);
    EXPECT_FALSE(pad->isReady());
    // The cool-down goes on from its saved value instead of starting over. Starting at 30 s, the
    // counter shows 0:29 as soon as some time has passed, and the steps up to here must use no
    // more than one second.
    EXPECT_EQ(pad->Counter->text, "0:29");
}

}  // namespace
}  // namespace siphon::test
