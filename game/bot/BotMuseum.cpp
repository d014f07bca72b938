/*
 * Works out a single museum tap per call from what is on screen, leaving the tapping to the
 * caller. While no Showcase exists it decides whether to tap the museum button and times how long
 * that goes unanswered; once one exists it unlocks, turns the carousel or goes back. sweep_
 * carries the direction from call to call and is reset whenever the museum is gone.
 */
#include "game/bot/BotMuseum.h"

#include <cstdio>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/MuseumShowcase.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

std::optional<Vec2> Centre(const Button* button) {
    if (!button || !button->IsInteractable()) return std::nullopt;
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect().center();
}

std::optional<Vec2> Centre(const GameObject* object) {
    return object ? Centre(object->GetComponent<Button>()) : std::nullopt;
}

// A button with the right name that can't be tapped is passed over and the search goes on.
std::optional<RewardTap> Named(const Showcase& museum, std::string_view name) {
    for (const Button* button : museum.gameObject()->GetComponentsInChildren<Button>())
        if (button->gameObject()->name == name)
            if (auto at = Centre(button)) return RewardTap{*at, false};
    return std::nullopt;
}

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

std::optional<RewardTap> BotMuseum::NextTap(const GameCanvas* canvas, bool mayOpen, float now) {
    const Showcase* museum = FindObjectOfType<Showcase>();
    if (!museum) {
        sweep_ = Sweep::ToFirst;
        // openAskedAt_ keeps the time of the first tap, so repeated taps don't extend the wait:
        // first tapped at 10, the button is given up just after 13 and left alone until just after
        // 73.
        if (openAskedAt_ >= 0.0f && now - openAskedAt_ > kOpenSeconds) {
            openAskedAt_ = -1.0f;
            restUntil_ = now + kRestSeconds;
        }
        if (now < restUntil_) return std::nullopt;
        if (!mayOpen || !canvas || !Shown(canvas->NewFossil.Get())) {
            openAskedAt_ = -1.0f;
            return std::nullopt;
        }
        if (auto at = Centre(canvas->ShowcaseButton.Get())) {
            if (openAskedAt_ < 0.0f) openAskedAt_ = now;
            return RewardTap{*at, false};
        }
        return std::nullopt;
    }
    openAskedAt_ = -1.0f;
    // Comes before the carousel is read, so a fossil is unlocked before the sweep moves past it.
    if (Shown(museum->unlockButton.Get()))
        if (auto at = Centre(museum->unlockButton.Get())) return RewardTap{*at, true};
    int at = 0, count = 0;
    const Text* label = museum->fossilText.Get();
    if (!label || std::sscanf(label->text.c_str(), "Fossil %d of %d", &at, &count) != 2)
        return Named(*museum, "Back");
    // Opened at 3 of 7, this asks for Previous twice; at 1 the sweep flips and the same call goes
    // on to Next. Without the stored direction, fossil 2 would send it back to 1 for ever.
    if (sweep_ == Sweep::ToFirst) {
        if (at > 1) return Named(*museum, "Previous");
        sweep_ = Sweep::ToLast;
    }
    if (at < count) return Named(*museum, "Next");
    return Named(*museum, "Back");
}

}  // namespace siphon
