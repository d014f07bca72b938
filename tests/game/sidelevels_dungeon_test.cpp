// The dungeons: objects that need their whole contact time, over any number
// of touches; coins that pay once however often they are bumped; the reveal
// handing the camera back; and the way in from a planet's entry portal and
// out through the exit portal with the coins kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/sidelevels/DungeonCoin.h"
#include "game/sidelevels/DungeonObject.h"
#include "game/sidelevels/DungeonPortal.h"
#include "game/sidelevels/DungeonTrigger.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

class Dungeon : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    void EnterDungeon() {
        Core().LoadDugeonLevel();
        app().StepFrames(Frames(0.3f));
        // The level's instance is checked before Level() is used, so a failed load is reported
        // here and not by a later access.
        ASSERT_NE(ChunkManager::Instance(), nullptr);
        ASSERT_TRUE(Level().isDungean) << "not in a dungeon";
    }
    static Collider* PlayerBody() {
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->CompareTag("Player")) return c;
        return nullptr;
    }
    // Entry and exit are the same type and differ only in isEntry. Returns null if the scene has
    // no such portal.
    static DungeonPortal* Portal(bool entry) {
        for (DungeonPortal* p : FindObjectsOfType<DungeonPortal>())
            if (p->isEntry == entry) return p;
        return nullptr;
    }
};

TEST_F(Dungeon, AnObjectNeedsItsWholeContactTimeOverAnyNumberOfTouches) {
    StartOnPlanet();
    // Three stages of 3 s: 9 s of contact in all, however it is split.
    const std::vector<std::vector<float>> splits = {{9.0f}, {2.5f, 2.5f, 2.5f, 1.5f}, {4.5f, 4.5f}};
    for (const std::vector<float>& touches : splits) {
        SCOPED_TRACE(std::to_string(touches.size()) + " touches");
        GameObject* go = GameObject::Create("Urn");
        go->AddComponent<BoxCollider>(Vec3(1.0f));
        auto* urn = go->AddComponent<DungeonObject>();
        urn->DigTime = 3.0f;
        for (int k = 0; k < 3; ++k) {
            GameObject* stage = GameObject::Create("Stage", &go->transform());
            // Starts with only the first stage visible, the state the object keeps up as it moves
            // through its parts.
            stage->SetActive(k == 0);
            urn->Parts.emplace_back(stage);
        }
        GameObject* contents = GameObject::Create("Contents");
        contents->SetActive(false);
        urn->Spawn = contents;

        float touched = 0.0f;
        for (size_t k = 0; k < touches.size(); ++k) {
            urn->Activate();
            // The last touch stops a little short; the rest of it finishes the object.
            const bool last = k + 1 == touches.size();
            // The last touch is 0.1 s short, about six frames: a single 9 s touch runs for roughly
            // 534 frames instead of 540.
            app().StepFrames(static_cast<int>((touches[k] - (last ? 0.1f : 0.0f)) * 60.0f));
            urn->Deactivate();
            touched += touches[k];
            // Time away from the vacuum counts for nothing.
            app().StepFrames(Frames(2.0f));
            if (!last) {
                // Whole stages finished so far: 2.5 s gives 0, 5 s gives 1 and 7.5 s gives 2. The
                // small addition keeps a sum that rounds to just under a whole stage from being
                // cut down to the one before.
                const int stage = static_cast<int>(touched / 3.0f + 1e-3f);
                EXPECT_EQ(urn->stage(), stage);
                for (int s = 0; s < 3; ++s)
                    EXPECT_EQ(urn->Parts[static_cast<size_t>(s)]->activeSelf(), s == stage);
            }
        }
        EXPECT_FALSE(urn->Cleared) << "cleared before its 9 s";
        EXPECT_FALSE(contents->activeSelf());
        urn->Activate();
        // Covers the missing 0.1 s with a little to spare.
        app().StepFrames(Frames(0.2f));
        EXPECT_TRUE(urn->Cleared);
        EXPECT_TRUE(contents->activeSelf());
        EXPECT_EQ(go->GetComponent<Collider>(), nullptr) << "the vacuum still touches it";
        Destroy(go);
        // The contents are not a child of the urn, so they need their own Destroy before the next
        // split starts.
        Destroy(contents);
    }
}

TEST_F(Dungeon, ACoinBumpedTwicePaysOneCoin) {
    StartOnPlanet();
    EnterDungeon();
    Collider* player = PlayerBody();
    ASSERT_NE(player, nullptr);
    std::vector<DungeonCoin*> coins;
    for (DungeonCoin* c : FindObjectsOfType<DungeonCoin>()) coins.push_back(c);
    // One coin is for the bumps made by hand and another for the real one.
    ASSERT_GE(coins.size(), 2u);
    const int before = Level().Coins();

    // Two bumps in a row, as two contacts of one step would report them.
    Collision bump;
    bump.collider = player;
    bump.gameObject = player->gameObject();
    // Tells later whether the coin still exists, without touching the destroyed object.
    Ref<DungeonCoin> first(coins[0]);
    coins[0]->OnCollisionEnter(bump);
    coins[0]->OnCollisionEnter(bump);
    // Half a second in, the coin is still flying, so the third bump reaches a live object. The
    // next second completes the flight.
    app().StepFrames(Frames(0.5f));
    coins[0]->OnCollisionEnter(bump);  // and once more on its way to the counter
    app().StepFrames(Frames(1.0f));
    EXPECT_FALSE(first) << "the coin is still there after its flight";
    EXPECT_EQ(Level().Coins(), before + 1);
    EXPECT_EQ(prefs::kCoins.Get(), before + 1) << "stored at once";

    // A real bump: the player walks into a lying coin.
    Ref<DungeonCoin> second(coins[1]);
    const Vec3 at = coins[1]->transform().position();
    // Placed 0.6 in front of the coin and moving at 6 per second, the player gets there in about
    // 0.1 s; the rest of the 2 s is for the coin's flight.
    player->attachedRigidbody()->transform().SetPosition(at + Vec3(0.0f, 0.0f, -0.6f));
    player->attachedRigidbody()->SetVelocity(Vec3(0.0f, 0.0f, 6.0f));
    app().StepFrames(Frames(2.0f));
    EXPECT_FALSE(second);
    EXPECT_EQ(Level().Coins(), before + 2);
}

TEST_F(Dungeon, TheRevealHandsTheCameraBackAndLetsThePlayerMove) {
    StartOnPlanet();
    EnterDungeon();
    auto* reveal = FindObjectOfType<DungeonTrigger>();
    ASSERT_NE(reveal, nullptr);
    PlayerCamera* cam = reveal->camera.Get();
    PlayerCtrl* player = reveal->player.Get();
    // Remembered before the reveal starts, because the reveal changes the camera's target and has
    // to restore exactly this one.
    GameObject* home = cam->target.Get();
    ASSERT_FALSE(reveal->Body->activeSelf());

    auto* object = FindObjectOfType<DungeonObject>();
    // Shortened so that the object clears early in the half second below and the reveal is still
    // running when it is checked.
    object->DigTime = 0.1f;
    object->Activate();
    app().StepFrames(Frames(0.5f));
    ASSERT_TRUE(object->Cleared);
    EXPECT_TRUE(reveal->revealing()) << "clearing an object starts the reveal";
    EXPECT_FALSE(player->canMove);
    EXPECT_EQ(cam->target.Get(), reveal->LookTarget.Get());
    app().StepFrames(Frames(3.5f));
    EXPECT_FALSE(reveal->revealing());
    EXPECT_TRUE(reveal->Body->activeSelf());
    EXPECT_TRUE(player->canMove);
    EXPECT_EQ(cam->target.Get(), home);
}

TEST_F(Dungeon, FromAPlanetsEntryThroughTheDungeonAndBackWithTheCoins) {
    // This route needs a planet with a dungeon entry, and planet 2 has one.
    prefs::kCurLevel.Set(2);
    prefs::kUnlockedLevel.Set(2);
    StartOnPlanet();
    DungeonPortal* entry = Portal(true);
    ASSERT_NE(entry, nullptr) << "planet 2 has no dungeon entry";
    Collider* player = PlayerBody();

    // Walking out without choosing gives the panel's buttons back.
    entry->OnTriggerEnter(player);
    EXPECT_TRUE(entry->portalCanvas->activeSelf());
    EXPECT_TRUE(entry->EntryPanel->activeInHierarchy());
    const ParamValue* offered = Analytics().Last("rvImpression")->params.Find("location");
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(*offered, ParamValue(std::string("playDungeonLevel")));
    entry->OnTriggerExit(player);
    EXPECT_FALSE(entry->portalCanvas->activeSelf());

    // Leaving closed the panel, so the player has to step in again before taking the offer.
    entry->OnTriggerEnter(player);
    Ads().rewardedReady = true;
    entry->BonusLevel();
    ASSERT_TRUE(Ads().rewardedOpen());
    Ads().FinishRewarded(true);
    app().StepFrames(Frames(0.5f));
    ASSERT_NE(ChunkManager::Instance(), nullptr);
    ASSERT_TRUE(Level().isDungean);
    EXPECT_EQ(Core().dungeonID, 1);
    EXPECT_EQ(Core().CurLevel, 2) << "the dungeon does not move the planet on";
    const AnalyticsEvent* start = Analytics().Last("optionalLevelStarted");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->params, (ParamMap{{"levelID", 1}, {"levelType", "dungeon"}}));

    Level().UpdateCoins(7);
    // Taken after the 7 coins were added, so the comparison on the planet covers both old and new
    // coins.
    const int coins = Level().Coins();
    Level().OnApplicationPause(true);  // a planet would save here; a dungeon never does
    DungeonPortal* exit = Portal(false);
    ASSERT_NE(exit, nullptr);
    // The collider found earlier belonged to the planet, so the dungeon's own player is looked up
    // here.
    exit->OnTriggerEnter(PlayerBody());
    EXPECT_TRUE(exit->ExitPanel->activeInHierarchy());
    exit->Return();
    app().StepFrames(Frames(0.5f));
    ASSERT_NE(ChunkManager::Instance(), nullptr);
    EXPECT_FALSE(Level().isDungean) << "not back on the planet";
    EXPECT_EQ(Core().CurLevel, 2);
    EXPECT_EQ(Level().Coins(), coins);
    const AnalyticsEvent* done = Analytics().Last("optionalLevelCompleted");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->params, (ParamMap{{"levelID", 1}, {"levelType", "dungeon"}}));
    // Neither the pause nor the return may leave a level file for the dungeon; its coins travel
    // without one.
    EXPECT_FALSE(std::filesystem::exists(folder() / "Dungeon 1.dat"));
}

TEST_F(Dungeon, WhatWasEarnedIsKeptWhenTheAppGoesAwayMidDungeon) {
    StartOnPlanet();
    EnterDungeon();
    const int start = prefs::kCash.Get();
    Level().UpdateCash(25);
    // Pausing and losing focus are tested as separate triggers. The pause is lifted before the
    // next 5 are earned, so the second store can only come from the loss of focus.
    app().SetPaused(true);
    EXPECT_EQ(prefs::kCash.Get(), start + 25);
    app().SetPaused(false);
    Level().UpdateCash(5);
    app().SetFocus(false);
    EXPECT_EQ(prefs::kCash.Get(), start + 30);
    EXPECT_EQ(Core().CurLevel, 1) << "a restart starts on the planet, not in the dungeon";
    EXPECT_FALSE(std::filesystem::exists(folder() / "Dungeon 1.dat"));
}

}  // namespace
}  // namespace siphon
