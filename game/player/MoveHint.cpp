/*
 * Shows the hint until the steering exceeds a threshold, then stores a flag that makes later
 * starts hide it at once. Either way the component disables itself at the end, which stops the
 * per-frame check.
 */
#include "game/player/MoveHint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {
namespace {

constexpr float kSwipe = 140.0f;    // canvas units either side
constexpr float kSwipeRate = 3.0f;  // rad/s
constexpr float kMoved = 0.2f;      // steering that counts as walking

}  // namespace

void MoveHint::Start() {
    if (prefs::kMoveHint.Get() == 1) {
        if (Hint) Hint->SetActive(false);
        SetEnabled(false);
        return;
    }
    if (Hint) Hint->SetActive(true);
}

void MoveHint::Update() {
    time_ += Time::deltaTime;
    // One full swing takes 2 * pi / 3, about 2.1 s.
    if (Hand) Hand->anchoredPosition.x = kSwipe * std::sin(time_ * kSwipeRate);
    if (player && glm::length(player->steering()) > kMoved) Finish();
}

void MoveHint::Finish() {
    prefs::kMoveHint.Set(1);
    if (Hint) Hint->SetActive(false);
    SetEnabled(false);
}

}  // namespace siphon
