/*
 * Turns the time left until an interstitial into a shrinking ring and a whole number of seconds,
 * and reports when that time is up. The caller polls UpdateIndicatorAndCheck with a falling time:
 * the panel is left alone until that time fits the countdown, then activated, and hidden by the
 * call that returns true. The template builder creates the images and the label and links them to
 * the controller.
 */
#include "game/publisher/KovoInterOnIdleIndicatorController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace siphon {

bool KovoInterOnIdleIndicatorController::UpdateIndicatorAndCheck(float deltaTime,
                                                                 float timerDuration) {
    // With a timerDuration of 5, a deltaTime of 7 gives x = -2 and nothing changes; 3.4 gives x =
    // 1.6, left = 3.4, a fill of 0.68 and the label "3".
    const float x = timerDuration - deltaTime;
    if (x < 0.0f) return false;  // more time left than the countdown shows
    const float left = timerDuration - x;
    // A zero duration skips the division and reads as empty, so the first call with no time left
    // returns true.
    const float fill = timerDuration > 0.0f ? std::clamp(left / timerDuration, 0.0f, 1.0f) : 0.0f;
    if (Image* image = filledIndicator.Get()) image->fillAmount = fill;
    if (fill <= 0.0f) {
        HideIndicator();
        return true;
    }
    gameObject()->SetActive(true);
    const int seconds = static_cast<int>(left);  // towards zero
    // The last second reads "1" instead of "0": 1.9 and 0.4 both show "1".
    if (Text* label = indicatorValue.Get())
        label->text = seconds == 0 ? "1" : std::to_string(seconds);
    return false;
}

void KovoInterOnIdleIndicatorController::HideIndicator() {
    Log::Info("KovoInterOnIdleIndicatorController::HideIndicator:");
    if (Text* label = indicatorValue.Get()) label->text.clear();
    gameObject()->SetActive(false);
}

Template MakeIdleIndicatorTemplate() {
    return Template("Prefabs/KovoInterOnIdleIndicatorPanel", [](GameObject& root) {
        Transform* r = &root.transform();
        auto* rect = root.AddComponent<RectTransform>();
        const RectSpec fill = RectSpec::Fill();
        rect->anchorMin = fill.anchorMin;
        rect->anchorMax = fill.anchorMax;
        rect->sizeDelta = fill.size;
        MakeImage("Back", r, RectSpec::Fill(), Rgb(0x000000, 0.45f), ImageShape::Circle);
        Image* ring =
            MakeImage("Ring", r, RectSpec::Fill(10.0f), Rgb(0xffd34d), ImageShape::Circle);
        ring->filled = true;
        ring->fillMethod = FillMethod::Radial360;
        ring->fillAmount = 1.0f;
        // Covers the middle of the ring's disc, so only a band of it shows, and carries the label.
        Image* hole =
            MakeImage("Hole", r, RectSpec::Fill(34.0f), Rgb(0x14202c), ImageShape::Circle);
        Text* label = MakeText("Seconds", &hole->gameObject()->transform(), RectSpec::Fill(), "",
                               110.0f, Rgb(0xffffff));
        auto* controller = root.AddComponent<KovoInterOnIdleIndicatorController>();
        controller->filledIndicator = ring;
        controller->indicatorValue = label;
    });
}

}  // namespace siphon
