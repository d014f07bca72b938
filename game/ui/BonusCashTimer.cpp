#include "game/ui/BonusCashTimer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"

namespace siphon {

std::string BonusCashTimer::TimerText(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{}:{:02d}", minutes, rest);
}

void BonusCashTimer::SetTimer(float seconds) {
    timer = seconds;
    StopAllCoroutines();
    if (isActiveAndEnabled())
        StartCoroutine(Countdown(timer));
    else
        gameObject()->SetActive(true);  // the countdown starts as it shows
}

void BonusCashTimer::OnEnable() {
    // Hidden with the game panel (the museum over the planet), the countdown
    // stopped; shown again, it goes on from where it was.
    if (timer > 0.0f) StartCoroutine(Countdown(timer));
}

Task BonusCashTimer::Countdown(float seconds) {
    timer = seconds;
    while (timer > 0.0f) {
        timer -= Time::deltaTime;
        if (timerText) timerText->text = TimerText(timer);
        // The core keeps the last value, 0 or below once the bonus is over, so
        // the next level offers it again.
        if (GameCore* core = GameCore::Instance()) core->BonusTimer = timer;
        co_await NextFrame{};
    }
    if (ICashBonusConveyor* conveyor = gears.Get()) conveyor->SetHasBonus(false);
    SetShown(BonusButton, true);
    gameObject()->SetActive(false);
}

}  // namespace siphon
