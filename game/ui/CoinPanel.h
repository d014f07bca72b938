#pragma once
// The level-complete coin panel, opened at the third star. A strip of
// multipliers spins under a window; the player takes the base reward, or
// watches a video and the multiplier showing at that moment multiplies it.
// Either way the panel pays once, shows what it paid, folds away and gives
// the joystick back.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/Payees.h"
#include "game/core/RewardGrants.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class Animation;
class GameObject;
class RectTransform;
class Text;

class CoinPanel : public Behaviour, public IMultiplyClear {
  public:
    static constexpr float kSlot = 112.5f;         ///< canvas units per multiplier slot
    static constexpr float kSpinRate = 4.0f;       ///< slots per second
    static constexpr float kSettleSeconds = 0.5f;  ///< the strip's glide onto the paid slot
    static constexpr float kState3Delay = 2.5f;    ///< s after paying until the panel folds
    static constexpr float kCloseDelay = 3.5f;     ///< s after paying until it closes

    Ref<RectTransform> Spin;     ///< the multiplier strip, moved vertically
    int Reward = 2;              ///< the base coin reward
    Ref<GameObject> GTM;         ///< shown when the panel closes
    Ref<Text> RewardText;        ///< the base reward
    Ref<Text> MRewardText;       ///< the multiplied reward
    Ref<GameObject> Buttons;     ///< the two choices, hidden once one was taken
    Ref<Animation> foldAway;     ///< played when the panel folds before closing
    Ref<GameObject> joystick;    ///< hidden by the level while the panel is open
    Link<ICoinPayee> wallet;     ///< where the coins go
    Link<ICoinBurst> coinBurst;  ///< the coins flying off on payment

    /// The multiplier that strip position t (0..4 slots) shows: 2, 3, 4, 1
    /// quarter by quarter of its cycle, and 1 at t = 0 exactly.
    static int MultiplierAt(float t);

    int multi() const { return Multi; }
    bool spinning() const { return Spining; }
    bool paid() const { return paid_; }

    void Start() override;
    /// The video choice: the multiplier is paid when the video was watched.
    void Multiply();
    void MultiplyClear() override;
    /// The base reward, without a video.
    void Miss();
    void State3();
    void TurnOff();

  private:
    Task Spinner();
    void State2();
    bool Pay(int coins);

    int Multi = 1;
    bool Spining = true;
    bool paid_ = false;  ///< one reward per panel, whichever button came first
    float t_ = 0.0f;
    Coroutine spinner_;
};

}  // namespace siphon
