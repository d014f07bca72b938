/*
 * Exercises the in-game canvas on a started level: sound and haptic switches, restored progress,
 * settings buttons, the quest highlight, sounds, and the reward and bomb buttons. The canvas tests
 * act through the canvas, the audio manager or stored preferences and then read back what is
 * shown, stored or played. State that must outlast a level is checked by loading a level again,
 * with the canvas looked up afresh afterwards. The popup test stands apart: it builds its own
 * small scene and calls the trigger handlers directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/Popup.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

class CanvasTest : public GameTest {
  protected:
    // The base fixture has to be set up before a level can start, and Canvas() needs that level.
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
    }
    // Looked up through the level on each call, so tests that load another level do not hold on to
    // the old canvas.
    GameCanvas& Canvas() { return *Level().gameCanvas; }
    // Reads the object's own active flag, not its parents', so a button inside a closed panel can
    // still count as shown. An empty reference counts as hidden.
    bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(CanvasTest, SoundSwitchedOffKeepsEveryLevelSilent) {
    PlayerPrefs::SetInt("isSound", 0);
    PlayerPrefs::SetInt("isHaptic", 0);
    // The preferences are written first because the level picks them up as it starts; the one
    // started by SetUp has already read its own.
    SceneManager::LoadScene(1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(Canvas().isSound);
    EXPECT_FALSE(Canvas().isHaptic);
    // The buttons come in pairs of off and on: 0 and 1 for sound, 2 and 3 for haptics. One of each
    // pair shows, matching the current state.
    EXPECT_TRUE(Shown(Canvas().settingButtons[0]));
    EXPECT_FALSE(Shown(Canvas().settingButtons[1]));
    EXPECT_TRUE(Shown(Canvas().settingButtons[2]));
    EXPECT_FALSE(Shown(Canvas().settingButtons[3]));
}

TEST_F(CanvasTest, SoundIsOnAtALevelStartByDefault) {
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(Shown(Canvas().settingButtons[1]));
    EXPECT_TRUE(Shown(Canvas().settingButtons[3]));
}

TEST_F(CanvasTest, SoundButtonsSwitchStoreAndSwapTheirState) {
    Button* on = Canvas().settingButtons[1]->GetComponent<Button>();
    ASSERT_NE(on, nullptr);
    // The settings panel opens first; a press then works as a tap would.
    GameObject* panel = Canvas().settingButtons[1]->transform().parent()->parent()->gameObject();
    panel->SetActive(true);
    ASSERT_TRUE(on->Click());
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(Shown(Canvas().settingButtons[1]));
    EXPECT_TRUE(Shown(Canvas().settingButtons[0]));
    // The off button has just become visible, so pressing it must undo the first press in the
    // preference, the volume and the buttons alike.
    ASSERT_TRUE(Canvas().settingButtons[0]->GetComponent<Button>()->Click());
    EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 1);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    Canvas().SetHaptic(false);
    EXPECT_EQ(PlayerPrefs::GetInt("isHaptic", -1), 0);
    EXPECT_FALSE(Canvas().isHaptic);
}

TEST_F(CanvasTest, RestoredProgressShowsAllStarsAtOnceWithoutSound) {
    // Taken before the restore, so that sounds played earlier in the level do not count.
    const int sounds = Level().audioManager->audioSource->oneShotCount();
    Canvas().LoadProgress(0.98f);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(Shown(Canvas().Stars[k])) << k;
        // The second child of the star's parent has to be switched on together with the star.
        EXPECT_TRUE(
            Canvas().Stars[k]->transform().parent()->GetChild(1)->gameObject()->activeSelf());
        // Restored stars appear in their final state; a running animation would mean they were
        // treated as newly earned.
        EXPECT_FALSE(Canvas().StarAnim[k]->isPlaying()) << k;
    }
    EXPECT_FLOAT_EQ(Canvas().ProgressFill->fillAmount, 0.98f);
    EXPECT_EQ(Level().audioManager->audioSource->oneShotCount(), sounds);
}

// Button 0 shows for NPA and PA, while buttons 1 and 2 take its place in the other states, so the
// two groups are never on together.
TEST_F(CanvasTest, SettingsOfferPrivacySettingsOnlyWithPersonalConsent) {
    const struct {
        ConsentState consent;
        bool privacyButton;
    } cases[] = {{ConsentState::NE, false},
                 {ConsentState::UA, false},
                 {ConsentState::UNKNOWN, false},
                 {ConsentState::NPA, true},
                 {ConsentState::PA, true}};
    for (const auto& c : cases) {
        KovoCore::Instance()->settings.consent = c.consent;
        // The panel is opened again for each state on the same canvas, so the call must also hide
        // what the previous case had shown.
        Canvas().OpenSettingButton();
        EXPECT_EQ(Shown(Canvas().setting2Buttons[0]), c.privacyButton) << ConsentName(c.consent);
        EXPECT_EQ(Shown(Canvas().setting2Buttons[1]), !c.privacyButton) << ConsentName(c.consent);
        EXPECT_EQ(Shown(Canvas().setting2Buttons[2]), !c.privacyButton) << ConsentName(c.consent);
    }
}

TEST_F(CanvasTest, QuestHighlightIsRememberedAcrossLevels) {
    Canvas().QuestHightLight();
    // The marker is kept in the core as well as on the canvas, which is how the highlight can
    // return after the level is replaced.
    EXPECT_TRUE(Core().questMarker);
    EXPECT_TRUE(Shown(Canvas().QuestComplete));
    Core().LoadCurrentLevel();
    app().StepFrames(2);
    EXPECT_TRUE(Shown(Canvas().QuestComplete));  // re-applied by the new level
}

TEST_F(CanvasTest, OneShotSoundsPlayAtTheirVolumes) {
    AudioManager& audio = *Level().audioManager;
    // Builds a named clip of 441 silent samples, so a recorded call can be matched to its clip by
    // name.
    auto clip = [](const char* name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->samples.assign(441, 0.0f);
        return std::shared_ptr<const AudioClip>(c);
    };
    audio.StarActive = clip("star");
    audio.ButtonClicked = clip("click");
    audio.CollectClip = clip("collect");
    audio.UseClip = clip("use");
    audio.UpgradeClip = clip("upgrade");
    audio.BuyClip = clip("buy");
    // Pairs each play method with the clip and volume it must use, so a new sound needs only its
    // clip assigned above and one more row here.
    const struct {
        void (AudioManager::*play)();
        const char* clip;
        float volume;
    } cases[] = {{&AudioManager::StarActivated, "star", 1.0f},
                 {&AudioManager::ButtonClickSound, "click", 0.25f},
                 {&AudioManager::PlayCollect, "collect", 0.25f},
                 {&AudioManager::PlayUse, "use", 0.25f},
                 {&AudioManager::PlayUpgrade, "upgrade", 0.5f},
                 {&AudioManager::PlayBuy, "buy", 0.75f}};
    for (const auto& c : cases) {
        (audio.*c.play)();
        const auto calls = audio.audioSource->RecentCalls();
        // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().what, AudioSource::Call::PlayOneShot);
        EXPECT_EQ(calls.back().clipName, c.clip);
        EXPECT_FLOAT_EQ(calls.back().volume, c.volume) << c.clip;
    }
}

TEST_F(CanvasTest, FreeCoinButtonAsksForTheVideo) {
    Ads().rewardedReady = true;
    Canvas().CoinReward();
    // Comparing the whole list proves that exactly one video was requested, under this placement
    // name.
    EXPECT_EQ(Ads().rewardedShown, std::vector<std::string>{"freeGoldCoin"});
    // The canvas object is registered as the target for the reward.
    EXPECT_EQ(Core().RewardTarget.Get(), Canvas().gameObject());
}

TEST_F(CanvasTest, BombButtonWritesTheStockLeft) {
    Level().AddBomb();
    Level().AddBomb();
    // Two bombs are added and one is used, so the label must read 1.
    Canvas().SpawnBomb();
    EXPECT_EQ(Canvas().BombCount->text, "1");
}

TEST(PopupTest, ShowsOnlyWhileThePlayerStandsInside) {
    Application app(true);
    GameObject* shown = GameObject::Create("UIPopUp");
    // Hidden from the start, so the first check below shows that the ore did not open it.
    shown->SetActive(false);
    auto* popup = GameObject::Create("Pad")->AddComponent<Popup>();
    popup->UIPopUp = shown;
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    auto* playerCollider = player->AddComponent<SphereCollider>();
    auto* ore = GameObject::Create("Ore")->AddComponent<SphereCollider>();
    ore->gameObject()->tag = "Ore";

    popup->OnTriggerEnter(ore);
    EXPECT_FALSE(shown->activeSelf());
    popup->OnTriggerEnter(playerCollider);
    EXPECT_TRUE(shown->activeSelf());
    // The ore leaves while the player is still inside, so an exit by anything but the player must
    // not close the popup.
    popup->OnTriggerExit(ore);
    EXPECT_TRUE(shown->activeSelf());
    popup->OnTriggerExit(playerCollider);
    EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
}  // namespace siphon
