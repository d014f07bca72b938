#include "game/ui/CounterRoll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ShortNumber.h"

namespace siphon {

int CounterRoll::shown() const {
    return static_cast<int>(std::floor(shown_));
}

void CounterRoll::Show(int value) {
    if (!known_ || value < shown()) {
        // The level's first amount and a spend are not earned: no roll.
        known_ = true;
        shown_ = target_ = value;
        rate_ = 0.0;
        Write();
        return;
    }
    if (value == target_) return;
    if (value < target_) {
        target_ = value;  // spent while a gain still rolls in
        return;
    }
    const int gain = value - target_;
    target_ = value;
    // Each gain restarts the roll from where it is, so a stream of payments
    // keeps the number moving and it lands at most rollSeconds after the last.
    rate_ = (target_ - shown_) / std::max(rollSeconds, 0.01f);
    ShowPop(gain);
    Pulse();
}

void CounterRoll::Pulse() {
    swell_ = 1.0f;
}

void CounterRoll::ShowPop(int gain) {
    if (!pop) return;
    auto* rect = pop->gameObject()->GetComponent<RectTransform>();
    if (!popHomeKnown_ && rect) {
        popHome_ = rect->anchoredPosition;  // where the builder put it
        popHomeKnown_ = true;
    }
    const bool showing = pop->gameObject()->activeSelf() && popAge_ < popSeconds;
    popAmount_ = showing ? popAmount_ + gain : gain;
    popAge_ = 0.0f;
    // Appended, not "+" + text: g++ 12 warns falsely about the latter.
    std::string text = "+";
    text += ShortNumber(popAmount_);
    pop->text = text;
    pop->gameObject()->SetActive(true);
}

void CounterRoll::Update() {
    const float dt = Time::deltaTime;
    if (shown_ != target_) {
        shown_ = std::min(shown_ + rate_ * dt, static_cast<double>(target_));
        if (shown_ < target_ && rate_ <= 0.0) shown_ = target_;
        Write();
    }
    if (pop && pop->gameObject()->activeSelf()) {
        popAge_ += dt;
        const float u = std::clamp(popAge_ / std::max(popSeconds, 0.01f), 0.0f, 1.0f);
        if (auto* rect = pop->gameObject()->GetComponent<RectTransform>())
            rect->anchoredPosition = popHome_ + Vec2(0.0f, popRise * u);
        pop->color.a = 1.0f - u * u * u;
        if (u >= 1.0f) pop->gameObject()->SetActive(false);
    }
    if (swell_ > 0.0f) {
        swell_ = std::max(0.0f, swell_ - dt / std::max(swellSeconds, 0.01f));
        const float s = 1.0f + swell * swell_ * swell_;
        transform().SetLocalScale(Vec3(s, s, 1.0f));
    }
}

void CounterRoll::Write() {
    if (label) label->text = ShortNumber(shown());
}

}  // namespace siphon
