#pragma once
// The level's main canvas: cash and coin counters, the progress bar with its
// three stars, the bomb button, the quest, museum and free-coin buttons and
// the settings panel (sound, vibration, privacy, rating). The level state
// drives the counters, stars and bomb stock through the Show methods; this
// holds the settings and the button operations.
#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameTuning.h"
#include "game/core/Link.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class Animation;
class Animator;
class CounterRoll;
class GameObject;
class Image;
class Text;

class GameCanvas : public Behaviour {
  public:
    /// Where the stars sit on the progress bar; the scene builder sets the level's.
    std::array<float, 3> starThresholds = GameTuning{}.starThresholds;

    Ref<Text> CashText;
    Ref<Text> CoinsText;
    Ref<CounterRoll> cashRoll;    ///< rolls the cash counter up; none: the text is written at once
    Ref<CounterRoll> coinsRoll;   ///< the same for the coins
    Ref<GameObject> RewardPanel;  ///< daily rewards, opened by the level state
    Ref<GameObject> CoinPanel;    ///< level-complete coins, opened at the third star
    Ref<Image> ProgressFill;
    Ref<GameObject> NewFossil;
    Ref<Animation> ShowCaseAnim;
    Ref<GameObject> QuestButton;
    Ref<GameObject> QuestComplete;
    Ref<Animation> QuestCompleteAnim;
    Ref<Animation> ProgressBarAnim;
    std::array<Ref<Animation>, 3> StarAnim;
    std::array<Ref<GameObject>, 3> Stars;  ///< a shown star counts as earned
    Ref<GameObject> BombButton;
    Ref<Text> BombCount;
    Link<ICoinBurst> coinBurst;
    Link<IBombStock> bombs;          ///< what the bomb button spends; the scene builder sets it
    Ref<Animator> GamePanelButtons;  ///< bool "Active"
    Ref<GameObject> GamePanel;
    Ref<GameObject> ShowcaseButton;
    Ref<GameObject> QuestCompletePoint;
    bool isSound = true;
    bool isHaptic = true;
    /// [0] sound off, [1] sound on, [2] vibration off, [3] vibration on.
    std::array<Ref<GameObject>, 4> settingButtons;
    /// [0] privacy settings, [1] privacy policy, [2] terms of use.
    std::array<Ref<GameObject>, 3> setting2Buttons;

    void Awake() override;

    // What the level shows. Each skips a widget the canvas lacks.
    void ShowCash(int cash);
    void ShowCoins(int coins);
    /// The progress bar's fill, 0..1.
    void ShowProgress(float progress);
    /// Star k (0..2) earned now: it appears with the bar's and its own animation.
    void ShowStar(int k);
    /// Whether star k shows; nothing when the bar has no such star.
    std::optional<bool> StarOnBar(int k) const;
    /// The bomb button with its stock, hidden at 0.
    void ShowBombs(int bombs);
    void HideBombButton();
    void ShowRewardPanel();
    void ShowCoinPanel();
    void ShowGamePanel(bool shown);
    /// A fossil part was found: the museum button's notice.
    void ShowFossilFound();
    /// Where the cash counter sits on screen, in pixels.
    std::optional<Vec2> CashCounterPixel() const;

    void LoadProgress(float progress);
    void QuestHightLight();
    void SetGPButton(bool value);
    void SetSound(bool value);
    void SetHaptic(bool value);
    void ShowcaseLoaded();
    void CoinReward();
    void ButtonPress();
    void SpawnBomb();
    void Showcase();
    void OpenSettingButton();
    void PrivacySettingsButtonClick();
    void PrivacyPolicyButtonClick();
    void TermsOfUseButtonClick();
    void ShowRateUsPopupAfterLevelComplete();
    void ShowRateUsButtonClick();

  private:
    void Click();
};

}  // namespace siphon
