/*
 * A coroutine spins the strip and keeps Multi in step with it until a reward is paid. Multiply
 * only requests the video; MultiplyClear pays the multiplied reward and Miss the base one, both
 * through Pay, whose paid_ flag lets a single payment through. Pay then hides the buttons and
 * schedules the fold and the close.
 */
#include "game/ui/CoinPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
}

void Write(const Ref<Text>& label, int coins) {
    if (label) label->text = std::to_string(coins);
}

}  // namespace

// Rounds up to the slot being approached: t = 0.5 gives 2, t = 2.5 gives 4, and t = 3.5 gives 5,
// which wraps to 1.
int CoinPanel::MultiplierAt(float t) {
    int m = static_cast<int>(std::ceil(t)) + 1;
    if (m >= 5) m -= 4;
    return m;
}

void CoinPanel::Start() {
    Write(RewardText, Reward);
    Write(MRewardText, Reward * Multi);
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown("goldCoinMultiplier");
    spinner_ = StartCoroutine(Spinner());
}

Task CoinPanel::Spinner() {
    t_ = 0.0f;
    while (Spining) {
        t_ += kSpinRate * Time::deltaTime;
        if (t_ >= 4.0f) t_ -= 4.0f;
        if (Spin) Spin->anchoredPosition = Vec2(0.0f, kSlot * t_);
        Multi = MultiplierAt(t_);
        Write(MRewardText, Reward * Multi);
        co_await NextFrame{};
    }
    // The strip glides onto the slot whose multiplier was paid.
    const Vec2 start = Spin ? Spin->anchoredPosition : Vec2(0.0f);
    // Rounding up matches MultiplierAt: stopped at t = 1.3 with multiplier 3, the strip ends on
    // slot 2, at 225 units.
    const Vec2 end(0.0f, kSlot * std::ceil(t_));
    float s = 0.0f;
    while (true) {
        s += Time::deltaTime / kSettleSeconds;
        if (Spin) Spin->anchoredPosition = glm::mix(start, end, Clamp01(s));
        if (s >= 1.0f) co_return;
        co_await NextFrame{};
    }
}

void CoinPanel::Multiply() {
    if (paid_) return;
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("goldCoinMultiplier", gameObject());
    Click();
}

// Multi is read at the grant, not at the click. The spinner tests the flag before it moves again,
// so the paid multiplier is also the one it settles on.
void CoinPanel::MultiplyClear() {
    // The spinner sees the flag on its next step and settles.
    if (!Pay(Reward * Multi)) return;
    Spining = false;
}

void CoinPanel::Miss() {
    if (paid_) return;
    // Stopped outright, so the strip does not glide onto a multiplier that was not paid.
    StopCoroutine(spinner_);
    Spining = false;
    Pay(Reward);
    Click();
    // Replaces the multiplied amount the spinner last wrote with the amount paid.
    Write(MRewardText, Reward);
}

bool CoinPanel::Pay(int coins) {
    // A video granted after the base reward was taken (or twice) pays nothing more.
    if (paid_) {
        Log::Info("Coin panel: the reward was already paid");
        return false;
    }
    // Set before the calls to other objects, so a call back into the panel from them cannot pay
    // again.
    paid_ = true;
    if (ICoinBurst* burst = coinBurst.Get()) burst->Play();
    if (ICoinPayee* coinsTo = wallet.Get())
        coinsTo->UpdateCoins(coins);
    else
        Log::Error("Coin panel: no wallet to pay {} coins into", coins);
    State2();
    // The delayed calls test this reference, since the panel may be gone before they run.
    Ref<CoinPanel> self(this);
    Invoke(
        [self] {
            if (self) self->State3();
        },
        kState3Delay);
    Invoke(
        [self] {
            if (self) self->TurnOff();
        },
        kCloseDelay);
    return true;
}

void CoinPanel::State2() {
    SetShown(Buttons, false);
}

void CoinPanel::State3() {
    if (foldAway) foldAway->Play();
}

void CoinPanel::TurnOff() {
    SetShown(joystick, true);
    gameObject()->SetActive(false);
    SetShown(GTM, true);
}

}  // namespace siphon
